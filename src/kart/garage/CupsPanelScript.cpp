/*
 * Shows the cups as a strip of buttons, with one selected. Select sets both the button's place in
 * the strip, counted from 0, and the cup number in its name, counted from 1; the two must stay in
 * step. UpdateName then shows the name and animates that button alone, while OnFrame glides the
 * strip towards it. Locks are refreshed when the panel opens, when the master user's data arrives
 * and when a device disconnects. Press stores the cup and opens the car menu.
 */
#include "kart/garage/CupsPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "engine/ui/UiRect.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/tweens/ShapeTweens.h"
#include "kart/garage/DravoChallengeMenuData.h"
#include "kart/garage/GaragePanels.h"

namespace palisk {

REGISTER_CLASS(CupsPanelScript, AirConsolePanelScript, currentChildIndex, currentCupIndex, cupNames,
               cupButtonsSourcePosition, unlockedCups);
REGISTER_CLASS(CupButtonIconsScript, Component, runSequence);

namespace {

constexpr float kStripHeight = 32;
constexpr float kGlide = 0.3f;       // share of the remaining way, each frame
constexpr float kIconInterval = 2;   // seconds
constexpr float kCyclePause = 0.1f;  // seconds

// The number follows the first underscore, so a name such as "Cup_3" gives 3. Buttons in the strip
// must be named this way.
int CupNumberOf(const SceneObject& button) { return ParseInt(Split(button.name, '_').at(1)).value(); }

Ref<CupButtonIconsScript> IconsOf(const SceneObject& button) {
    return button.Require("Icons")->GetComponent<CupButtonIconsScript>();
}

}  // namespace

void CupsPanelScript::SetViews() { zAirConsole::instance->SetViews("Cups", "WaitingForMainTracks"); }

void CupsPanelScript::InitializeSpecific() {
    GaragePanels::PlayMusic();
    cupButtons = Child("CupButtons");
    UiRect::Of(cupButtons)->position.x = cupButtonsSourcePosition;
    if (Application::isEditor) Play("BackButton");
    for (const char* part : {"Header", "HeaderSub"}) Play(part);
    UpdateUnlockData(false, true);
}

void CupsPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    EndSequence();
}

void CupsPanelScript::OnConnect(int deviceID) {
    AirConsolePanelScript::OnConnect(deviceID);
    // Checked after the base class has handled the connection. Only the master user's data is
    // waited for.
    if (masterUser && masterUser->deviceID == deviceID) {
        masterUser->OnDataLoaded.Add(this, &CupsPanelScript::UpdateUnlockData);
    }
}

void CupsPanelScript::OnDisconnect(int deviceID) {
    AirConsolePanelScript::OnDisconnect(deviceID);
    UpdateUnlockData(true, true);
}

void CupsPanelScript::UpdateUnlockData(bool aFade, bool aRemoveDelegate) {
    UnlockButtons();
    UpdateName();
    // Removing the handler here keeps later data loads from calling this panel, until OnConnect
    // adds it again.
    if (masterUser && aRemoveDelegate) masterUser->OnDataLoaded.RemoveAll(this);
    SetText("Status",
            "Waiting for " + (Game::helpers.airConsoleEnabled && masterUser ? masterUser->nickName : "player"));
    if (aFade) Interface::Fade("FadeFromWhite");
}

void CupsPanelScript::UnlockButtons() {
    for (const Ref<SceneObject>& button : cupButtons->Children()) {
        const bool unlocked = IsUnlocked(CupNumberOf(*button));
        // The lock picture and the button's response are set together, so they always agree.
        button->Require("Lock")->SetActive(!unlocked);
        button->GetComponent<Button>()->interactable = unlocked;
    }
}

void CupsPanelScript::UpdateName() {
    // Cup numbers start at 1 and the list at 0, so cup 3 takes entry 2.
    SetText("Name", cupNames.at(currentCupIndex - 1));
    Play("Name");
    AnimateCupButton();
}

void CupsPanelScript::AnimateCupButton() {
    // Every button is put back to rest first, as the one selected before isn't remembered.
    // Otherwise its tween and icons would run on beside the new one's.
    for (const Ref<SceneObject>& button : cupButtons->Children()) {
        button->GetComponent<ZTweenScale>()->SetEnabled(false);
        button->SetLocalScale(kOne);
        IconsOf(*button)->StopSequence();
    }
    const Ref<SceneObject> selected = SelectedButton();
    Interface::PlayZTweens(selected, false, false);
    IconsOf(*selected)->StartSequence();
}

void CupsPanelScript::Select(int childIndex) {
    // Adding the count covers a step below zero: with 5 buttons, -1 becomes 4 and 5 becomes 0.
    currentChildIndex = (childIndex + cupButtons->ChildCount()) % cupButtons->ChildCount();
    // Read from the name rather than the place, so the strip needn't be in cup order.
    currentCupIndex = CupNumberOf(*cupButtons->Child(currentChildIndex));
    UpdateName();
}

void CupsPanelScript::PreviousIndex() {
    Select(currentChildIndex - 1);
    Audio::PlaySFX("Interface/ScrollDown");
}

void CupsPanelScript::NextIndex(bool aStopAtEnd) {
    // With aStopAtEnd the last button stays selected instead of wrapping to the first, though its
    // animation and the sound still play.
    Select(aStopAtEnd ? std::min(currentChildIndex + 1, cupButtons->ChildCount() - 1) : currentChildIndex + 1);
    Audio::PlaySFX("Interface/ScrollUp");
}

void CupsPanelScript::OnFrame() {
    CarouselPanelScript::OnFrame();
    Vec2& strip = UiRect::Of(cupButtons)->position;
    // Covers 30% of the remaining way in a frame: 100 units off becomes 70, then 49. The target
    // lies one cupButtonOffset further left for each place in the strip.
    strip = Lerp(strip, Vec2(cupButtonsSourcePosition - cupButtonOffset * currentChildIndex, kStripHeight), kGlide);
}

void CupsPanelScript::Press(const std::string&) {
    // Needed because Select also stops on locked cups. The button's name is ignored; the selected
    // cup counts.
    if (!IsUnlocked(currentCupIndex))
        return Debug::LogWarning("[TracksPanelScript] This challenge is not yet unlocked!");
    GameMode::gameModeData->SetCup(GameMode::cupOrder.at(currentCupIndex - 1));
    Audio::PlaySFX("Interface/Select");
    Interface::Fade("FadeFromWhite");
    DravoChallengeMenuData::Current().SetSubMenu(DravoChallengeMenuData::SubMenus::CustomizeCars);
}

void CupButtonIconsScript::OnEnable() {
    // StopSequence clears the flag, so it is saved first. Stopping before starting also hides the
    // icons and ends any earlier round.
    const bool wanted = runSequence;
    StopSequence();
    if (wanted) StartSequence();
}

void CupButtonIconsScript::StartSequence() {
    runSequence = true;
    Run(Sequence(), "Sequence");
}

void CupButtonIconsScript::StopSequence() {
    runSequence = false;
    StopRoutines();
    for (const Ref<SceneObject>& icon : Object()->Children()) icon->SetActive(false);
}

Routine CupButtonIconsScript::Sequence() {
    while (runSequence) {
        co_await FadeSequence();
        // With 3 icons a round takes 3 * 2 + 0.1 = 6.1 seconds. The pause also keeps the loop from
        // spinning when there are no icons.
        co_await Seconds(kCyclePause);
    }
}

Routine CupButtonIconsScript::FadeSequence() {
    // The flag is checked again before each icon, so a cleared one ends the round early.
    for (int i = 0; i < Object()->ChildCount() && runSequence; ++i) {
        ActivateFade(Object()->Child(i));
        co_await Seconds(kIconInterval);
    }
}

void CupButtonIconsScript::ActivateFade(Ref<SceneObject> icon) {
    Debug::Log("Activating fade on icon: {}", icon->name);
    Interface::PlayZTweens(icon);
}

}  // namespace palisk
