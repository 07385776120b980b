/*
 * Runs what the closing panels share: the timed reveal, the outcome views on the phones and a
 * single way out. SkipSequence ends the reveal by showing the buttons and sending each phone its
 * view, and a phone that comes or goes has the views sent again. The first successful Leave sets a
 * flag that stops later skips and outcome views.
 */
#include "sniper/panels/DebriefingPanelScript.h"

#include "camera_audio/audio/Audio.h"

namespace palisk {

void DebriefingPanelScript::SetSpecificViews(const std::string& prefix) {
    for (const UserPtr& user : zAirConsole::instance->connectedUsers) {
        // Any state other than "Victory", an empty one included, counts as failed.
        const std::string view = prefix + (user->lastChallengeState == "Victory" ? "Finished" : "Failed");
        zAirConsole::instance->SetView(user->deviceID, user->IsPlaying() ? view : "PlayerLimit");
    }
}

void DebriefingPanelScript::InitializeSpecific() {
    leaving = false;
    sequenceSkip = false;  // only the reveal brings the children in
    ShowChildren(false);
}

Routine DebriefingPanelScript::RevealFrame() {
    sequenceInProgress = true;
    Play("Background");
    co_await RealSeconds(0.1f);
    Play("BarTop");
    Play("BarBottom");
    co_await RealSeconds(1);
    Play("Header");
    Audio::PlaySFX("Interface/Results");
}

void DebriefingPanelScript::SkipSequence() {
    if (leaving) return;
    LogStep("SkipSequence().");
    Show("RetryButton");
    Show(onwardButton);
    HandlePlayButton();
    SetSpecificViews("Results");
    EndSequence();
}

void DebriefingPanelScript::OnConnect(int deviceID) {
    MasterPanelScript::OnConnect(deviceID);
    ResendViews();
}

void DebriefingPanelScript::OnDisconnect(int deviceID) {
    MasterPanelScript::OnDisconnect(deviceID);
    ResendViews();
}

void DebriefingPanelScript::ResendViews() const {
    OverrideSetViews();  // resets the page
    // While leaving, the phones stay on the loader instead of returning to their results.
    if (!leaving) SetSpecificViews("Results");
}

void DebriefingPanelScript::AirConsoleInput() {
    const std::string choice = MasterChoice();
    if (choice == "retry") OnButton("RetryButton");
    if (choice == "continue") OnButton(onwardButton);
}

bool DebriefingPanelScript::Leave() {
    // The exchange returns the old value, so only the first call gets past this line.
    if (std::exchange(leaving, true)) return false;
    StopRoutine("Sequence");
    Audio::StopAllMusic();
    return true;
}

}  // namespace palisk
