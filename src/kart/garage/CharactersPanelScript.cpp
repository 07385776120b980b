/*
 * Runs the screen on which players report ready. A submit marks the user, redraws the plate and
 * passes on to AwaitOthers; a cancel takes this back and ends the countdown. Plates are children
 * picked by player number, so the numbers must be assigned before plates are drawn. The
 * countdown's end and a character button both finish in OnCountDownOver, which fades and brings up
 * the loader.
 */
#include "kart/garage/CharactersPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "controller/profile/User.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "kart/garage/GaragePanels.h"

namespace palisk {

REGISTER_CLASS(CharactersPanelScript, ReadyPanelScript);

namespace {
constexpr Color defaultColor{59 / 255.0f, 59 / 255.0f, 59 / 255.0f};  // of a plate whose phone is not ready
constexpr float kPlateHeight = 110;
}  // namespace

void CharactersPanelScript::InitializeSpecific() {
    GaragePanels::PlayMusic();
    if (Game::platform.isMobile) Child("CharacterSelectIcons")->SetLocalScale(kOne * Interface::instance->yRatio);
    // Only one of the two sets is visible: plates for phones, or buttons to click.
    Show("CharacterSelectIcons", Game::helpers.airConsoleEnabled);
    Show("CharacterButtons", !Game::helpers.airConsoleEnabled);
    if (Application::isEditor) Play("BackButton");
    for (const char* part : {"Header", "HeaderSub"}) Play(part);
    for (const UserPtr& user : zAirConsole::instance->connectedUsers) user->UpdateControllerData();
    ResetSelection();
}

Routine CharactersPanelScript::Sequence() {
    // There is no entrance to play, so the sequence waits out one frame and then ends just as a
    // skipped one does.
    co_await EndOfFrame();
    SkipSequence();
}

void CharactersPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    EndSequence();
}

void CharactersPanelScript::ResetSelection() {
    // Hides the plates of players who have left; UpdateColorAndName shows those still in use.
    ShowChildren(false, "CharacterSelectIcons");
    EndCountDown();
    // Has to come before the loop, because playerID picks the plate to draw.
    zAirConsole::instance->AssignPlayerNumbers();
    for (const UserPtr& user : Players()) {
        // The state is reset first, since the drawing reads it to choose the plate's colour.
        user->ResetCustomizeState();
        UpdateColorAndName(*user);
    }
}

void CharactersPanelScript::UpdateColorAndName(const zAirConsoleUser& user) {
    const Ref<SceneObject> plate = Child("CharacterSelectIcons")->Child(user.playerID);
    const bool ready = user.IsCustomizeDone();
    GaragePanels::ResetIcon(plate, kPlateHeight);
    plate->SetActive(true);
    // Only the alpha is cleared, so the icon is invisible while its object stays active.
    plate->Require("Animation_Dummy/Icon")->GetComponent<Image>()->color.a = 0;
    plate->Require("Animation_Dummy/Color")->GetComponent<Image>()->color = ready ? user.data->color : defaultColor;
    plate->Require("Animation_Dummy/Name")->GetComponent<Label>()->text = user.nickName;
    if (ready) Interface::PlayZTweens(plate);
}

void CharactersPanelScript::SelectCharacter(zAirConsoleUser& user) {
    // The received data is emptied even when the user is already done, so a message is used once
    // and can't count again after a cancel.
    if (std::exchange(user.Input.lastReceivedData, {}).empty() || user.IsCustomizeDone()) return;
    // Set before the redraw, which asks IsCustomizeDone whether to light the plate.
    user.SetCustomizeState(CustomizeState::Wait);
    UpdateColorAndName(user);
    AwaitOthers(user);
}

void CharactersPanelScript::CancelCharacterSelection(zAirConsoleUser& user) {
    user.ResetCustomizeState();
    UpdateColorAndName(user);
    UpdateMessage();
    zAirConsole::instance->SetView(user.deviceID, "Characters");
    // One player is no longer ready, so a running countdown can't go on.
    EndCountDown();
    Audio::PlaySFX("Interface/Back");
}

void CharactersPanelScript::CancelAction(zAirConsoleUser& user) {
    // The first cancel takes back a player's readiness. Only a master who isn't ready leaves the
    // panel with it; from others it does nothing.
    if (user.IsCustomizeDone()) {
        CancelCharacterSelection(user);
    } else if (user.isMaster) {
        OnButton("BackButton");
    }
}

void CharactersPanelScript::ShowSecondsLeft(int seconds) { SetText("Status", GaragePanels::StartingIn(seconds)); }

void CharactersPanelScript::EndCountDown() {
    ReadyPanelScript::EndCountDown();
    // Replaces the seconds that ShowSecondsLeft may have left in the same text.
    SetText("Status", GaragePanels::defaultText);
}

void CharactersPanelScript::OnCountDownOver() {
    Interface::Fade("FadeFromWhite");
    Interface::Loader();
}

void CharactersPanelScript::OnButton(const std::string& aButtonName) {
    ReadyPanelScript::OnButton(aButtonName);
    if (aButtonName == "BackButton") {
        Audio::PlaySFX("Interface/Back");
        ResetSelection();
        Interface::SetPanelActive("CharactersPanel", false);
        // Goes back to the cups only in a cup mode and when that panel exists, otherwise to the
        // missions.
        const bool toCups = GameMode::gameModeData->IsCup() && Interface::Get("CupsPanel");
        Interface::SetPanelActive(toCups ? "CupsPanel" : "MissionsPanel", true);
        Interface::Fade("FadeFromBlack");
    } else if (aButtonName != "BrandingButton") {
        // Any remaining name counts as a character button: no character is stored and the
        // countdown is passed over. BrandingButton is left to the base class.
        User::progress->character = CharacterTypes::None;
        Audio::PlaySFX("Interface/Select");
        OnCountDownOver();
    }
}

}  // namespace palisk
