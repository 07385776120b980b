/*
 * Shows the time to beat beside the current vehicle's own time, then brings the panel's parts in
 * one after another. Setup fills in both texts and hides the children. The sequence finishes by
 * calling the skip, so a played intro and a skipped one end in the same state. The buttons then
 * lead to a retry or to the menu.
 */
#include "kart/panels/TooSlowPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "framework/flow/GameMode.h"
#include "framework/interface/Interface.h"
#include "framework/text/TextUtils.h"
#include "kart/round/DravoChallengeData.h"
#include "panels/PanelParts.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(TooSlowPanelScript, PanelScript, showDetails);

namespace {
constexpr float kElementInterval = 0.1f;  // seconds
}

void TooSlowPanelScript::InitializeSpecific() {
    const DravoChallengeData& challenge = DravoChallengeData::Current();
    const Vehicles::Handle current = Vehicles::CurrentVehicle();
    // Without a current vehicle there is no race timer to read, so the panel shows a time of 0.
    const float time = current ? current->race->timer : 0;
    SetText("Details/TimeToBeat/Value", InterfaceHelper::FormatTimeFromSeconds(challenge.GetTargetTime()));
    SetText("Details/YourTime/Value", InterfaceHelper::FormatTimeFromSeconds(time));
    ShowChildren(false);
}

std::vector<Ref<SceneObject>> TooSlowPanelScript::Elements() const {
    std::vector<Ref<SceneObject>> elements;
    for (const Ref<SceneObject>& child : Object()->Children()) {
        const std::string& name = child->name;
        // "Retry" and "Quit" match anywhere in a name, so "RetryButton" is left out too, and
        // neither the tweens nor the skip touch it. "Details" must match exactly, and joins in
        // only with showDetails set.
        if (!Contains(name, "Retry") && !Contains(name, "Quit") && (showDetails || name != "Details")) {
            elements.push_back(child);
        }
    }
    return elements;
}

Routine TooSlowPanelScript::Sequence() {
    Audio::PlaySFX("Interface/Pause");
    const std::vector<Ref<SceneObject>> elements = Elements();
    for (const Ref<SceneObject>& element : elements) {
        Interface::PlayZTweens(element);
        co_await Seconds(kElementInterval);
    }
    SkipSequence();
}

void TooSlowPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    for (const Ref<SceneObject>& element : Elements()) element->SetActive(true);
    EndSequence();
}

void TooSlowPanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (aButtonName == "BrandingButton") return PressOptionButton(aButtonName);
    if (aButtonName != "RetryButton" && aButtonName != "ContinueButton" && aButtonName != "QuitButton") return;

    Audio::StopAllMusic();
    if (aButtonName == "QuitButton") {
        Audio::PlaySFX("Interface/Back");
    } else {
        Audio::PlaySFX("Interface/Select");
        Audio::PlaySFX("Interface/StartGame");
    }
    // Only "RetryButton" starts again; "ContinueButton" goes to the menu like "QuitButton",
    // differing from it just in the sounds.
    aButtonName == "RetryButton" ? GameMode::Retry() : GameMode::Quit(GameModeScenes::Menu);
    Interface::Dismiss("TooSlowPanel");
}

}  // namespace palisk
