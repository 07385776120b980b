/*
 * Carries a panel from activation to deactivation: gathers the buttons and text fields under it,
 * turns presses into OnButton calls and times the intro. OnEnable leads either to StartSequence or
 * straight to SkipSequence, and the timed routine and the skip input both end in SkipSequence too.
 * The lists gathered on showing are the ones that enabling, disabling and unhooking work on later,
 * so controls added afterwards are not covered until the next showing.
 */
#include "framework/interface/PanelScript.h"

#include "engine/input/Input.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "framework/debug/Debug.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"

namespace palisk {

REGISTER_CLASS(PanelScript, Component, sequenceRunOnce, sequenceSkippable);
REGISTER_CLASS(SettingsPanelScript, PanelScript);

namespace {

constexpr float kPlainIntro = 0.01667f;  // seconds
constexpr Color kGrey{0.5f, 0.5f, 0.5f};

void SetInteractable(const PanelScript& panel, bool interactable) {
    for (const Ref<Button>& button : panel.buttons) {
        if (button) button->interactable = interactable;
    }
    for (const Ref<TextField>& field : panel.inputFields) {
        // The lists outlive the call that filled them, so a control may have been destroyed since;
        // its handle then tests false.
        if (!field) continue;
        field->interactable = interactable;
        // Each text field needs a child "Text" with a label, greyed here to show that the field is
        // locked.
        field->Object()->Require("Text")->GetComponent<Label>()->color = interactable ? kWhite : kGrey;
    }
}

}  // namespace

void PanelScript::OnEnable() {
    LogStep("OnEnable().");
    Initialize();
    // Hiding the panel in mid-intro ends the routine before EndSequence is reached, which would
    // leave this flag set from the last showing.
    sequenceInProgress = false;
    // The first showing plays the intro even when it is run-once. With sequenceRunOnce false it
    // plays at each showing until input skips it; after that sequenceSkip keeps leading to
    // SkipSequence, since StartSequence, which clears it, is no longer reached from here.
    if (sequenceRanOnce && (sequenceRunOnce || sequenceSkip)) {
        SkipSequence();
    } else {
        StartSequence();
    }
}

void PanelScript::OnDisable() { ShutDown(); }

void PanelScript::OnFrame() {
    if (sequenceSkippable && (Input::GetButtonUp("Skip") || (Game::platform.isMobile && Input::GetButton("Fire1")))) {
        sequenceSkip = true;
        SkipSequence();
    }
}

void PanelScript::Initialize() {
    // Takes in hidden children too, so that a button which the panel reveals later is already
    // hooked. InitializeSpecific comes last and finds both control lists filled.
    buttons = Object()->GetComponentsInChildren<Button>(Search::All);
    SetButtons();
    EnableButtons();
    inputFields = Object()->GetComponentsInChildren<TextField>(Search::All);
    selectableObjects.clear();
    InitializeSpecific();
}

void PanelScript::ShutDown() {
    ClearButtons();
    ShutDownSpecific();
}

void PanelScript::StartSequence() {
    sequenceSkip = false;
    sequenceInProgress = true;
    Run(Sequence(), "Sequence");
    OnSequenceStarted();
}

Routine PanelScript::Sequence() {
    co_await Seconds(kPlainIntro);
    SkipSequence();
}

// Reached from the timer, from input and from OnEnable. Input during the intro leaves the routine
// waiting, and it comes here as well when its time is up, so listeners of OnSequenceSkipped must
// bear being called more than once in a showing.
void PanelScript::SkipSequence() {
    EndSequence();
    OnSequenceSkipped();
}

void PanelScript::EndSequence() {
    sequenceInProgress = false;
    sequenceRanOnce = true;
}

// A button that already carries a trigger, from the scene or from an earlier showing that still awaits destruction,
// ends the hooking there: it and the buttons after it stay unhooked until the panel is shown again.
void PanelScript::SetButtons() {
    for (const Ref<Button>& button : buttons) {
        const Ref<SceneObject> object = button->Object();
        if (object->GetComponent<PointerTrigger>()) return;
        // The trigger sits on the button's own object and hands that object on, so the name that
        // reaches OnButton is the button's name in the scene.
        object->AddComponent<PointerTrigger>()->OnDown.Add(this,
                                                           [this, object](const PointerData&) { OnButton(object); });
    }
}

void PanelScript::ClearButtons() {
    for (const Ref<Button>& button : buttons) {
        if (!button) continue;
        if (const Ref<PointerTrigger> trigger = button->GetComponent<PointerTrigger>()) trigger->DestroyComponent();
    }
}

void PanelScript::EnableButtons() { SetInteractable(*this, true); }
void PanelScript::DisableButtons() { SetInteractable(*this, false); }

// Text fields come before buttons, each group in the order it was gathered. With two fields, one
// of them locked, and three enabled buttons the list has four entries, the field first. It is a
// snapshot: call this again after enabling or disabling controls.
void PanelScript::GetAllSelectableObjects() {
    selectableObjects.clear();
    for (const Ref<TextField>& field : inputFields) {
        if (field && field->interactable) selectableObjects.push_back(field->Object());
    }
    for (const Ref<Button>& button : buttons) {
        if (button && button->interactable) selectableObjects.push_back(button->Object());
    }
}

void PanelScript::CheckNew() { LogStep("CheckNew() DISABLED!."); }
// The call by name is virtual, so a subclass that overrides only that version still receives every
// press passed on here.
void PanelScript::OnButton(Ref<SceneObject> aButtonObject) { OnButton(aButtonObject->name); }
void PanelScript::OnButton(const std::string& aButtonName) { LogStep("OnButton(). Button was " + aButtonName); }

void PanelScript::Play(std::string_view path) const { Interface::PlayZTweens(Child(path)); }

void PanelScript::SetText(std::string_view path, std::string text) const {
    Child(path)->GetComponent<Label>()->text = std::move(text);
}

void PanelScript::ShowChildren(bool shown, std::string_view path) const {
    for (const Ref<SceneObject>& child : Child(path)->Children()) child->SetActive(shown);
}

void PanelScript::LogStep(std::string_view text) const { Debug::Log("[{}] {}", ClassNameOf(*this), text); }

}  // namespace palisk
