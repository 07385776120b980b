/*
 * Collects a ready from every playing phone and then counts down. AirConsoleInput hands each
 * submit or cancel to the derived panel, which calls AwaitOthers for a player who is done; the
 * last of them sets off OnEveryoneReady. CountDown times the end, while OnFrame lowers timeLeft
 * separately for the display.
 */
#include "panels/setup/ReadyPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "framework/interface/Interface.h"
#include "panels/PanelParts.h"

namespace palisk {

REGISTER_CLASS(ReadyPanelScript, AirConsolePanelScript, duration);

std::vector<UserPtr> ReadyPanelScript::Players() {
    // A copy is filtered, so the list of connected users stays whole and loops over the result
    // survive a change to it.
    std::vector<UserPtr> players = zAirConsole::instance->connectedUsers;
    std::erase_if(players, [](const UserPtr& user) { return !user->IsPlaying(); });
    return players;
}

void ReadyPanelScript::OnFrame() {
    AirConsolePanelScript::OnFrame();
    if (!countDownActive || !IsRunning()) return;
    timeLeft -= Time::RealDelta();
    // Rounds up to whole seconds: 2.5 left shows 3 and 0.4 shows 1. A slight overshoot such as
    // -0.05 still shows 1.
    ShowSecondsLeft(int(timeLeft) + 1);
}

void ReadyPanelScript::OnConnect(int deviceID) {
    AirConsolePanelScript::OnConnect(deviceID);
    ResetSelection();
    Interface::Fade("FadeFromWhite");
}

void ReadyPanelScript::OnDisconnect(int deviceID) {
    AirConsolePanelScript::OnDisconnect(deviceID);
    ResetSelection();
    Interface::Fade("FadeFromWhite");
}

void ReadyPanelScript::OnAway(int deviceID) {
    for (const UserPtr& user : Players()) {
        // A player who is still choosing has no ready to take back and keeps the step already
        // reached.
        if (user->deviceID == deviceID && user->IsCustomizeDone()) CancelAction(*user);
    }
}

bool ReadyPanelScript::HasSubmitted(const zAirConsoleUser& user) const { return user.Input.GetButtonUp("submit"); }

void ReadyPanelScript::AirConsoleInput() {
    if (!inputAvailable) return;
    for (const UserPtr& user : Players()) {
        if (!IsRunning()) return;  // the master has left the panel
        if (HasSubmitted(*user)) {
            SubmitAction(*user);
        } else if (user->Input.GetButtonUp("cancel")) {
            CancelAction(*user);
        }
    }
}

void ReadyPanelScript::OnButton(const std::string& aButtonName) {
    AirConsolePanelScript::OnButton(aButtonName);
    if (aButtonName == "BrandingButton") PressOptionButton(aButtonName);
}

bool ReadyPanelScript::UpdateMessage() {
    std::vector<std::string> choosing;
    for (const UserPtr& user : Players()) {
        if (!user->IsCustomizeDone()) choosing.push_back(user->nickName);
    }
    zAirConsole::instance->UpdateOtherMessage(choosing);
    // With no players at all this is true as well.
    return choosing.empty();
}

void ReadyPanelScript::AwaitOthers(zAirConsoleUser& user) {
    const bool everyoneReady = UpdateMessage();
    // The phone is parked before OnEveryoneReady runs, so the waiting view cannot replace a view
    // set there.
    zAirConsole::instance->SetView(user.deviceID, "WaitingForOthers");
    if (everyoneReady) OnEveryoneReady();
    Audio::PlaySFX("Interface/Select");
}

void ReadyPanelScript::StartCountDown() {
    // Ends a count-down already under way, so that two can never both reach OnCountDownOver.
    countDownRoutine.Stop();
    countDownRoutine = Run(CountDown());
}

Routine ReadyPanelScript::CountDown() {
    countDownActive = true;
    timeLeft = duration;
    // Real time, as in OnFrame, keeps the end in step with the seconds shown.
    co_await RealSeconds(duration);
    OnCountDownOver();
}

void ReadyPanelScript::EndCountDown() {
    countDownActive = false;
    countDownRoutine.Stop();
}

}  // namespace palisk
