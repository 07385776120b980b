/*
 * Drives the panel during play. The opening sequence ends in SkipSequence, which resumes also use,
 * so whatever stands there must bear being repeated. Every frame brings the target's alarm up to
 * date before the base class has its turn, and phone input becomes either a press of the pause
 * button or a change of view or post.
 */
#include "panels/game/GamePanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "engine/input/Input.h"
#include "framework/flow/ChallengeData.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "panels/PanelParts.h"
#include "panels/game/ITeamMission.h"

namespace palisk {

REGISTER_CLASS(GamePanelScript, AirConsolePanelScript);

namespace {

constexpr const char* kPlayView = "GameDrag";
constexpr float kAlarmBelow = 0.2f;  // share of the target's health
constexpr float kAlarmVolume = 0.5f;

// May be null, so every caller tests it before use.
std::shared_ptr<ITeamMission> TeamMission() { return Challenges::GetCurrentDataAs<ITeamMission>(); }

// Without challenge data no state matches, not even None, so SkipSequence then activates nothing
// and still treats the game as playing.
bool ChallengeIs(Challenges::States state) {
    return Challenges::challengeData && Challenges::challengeData->state == state;
}

}  // namespace

Routine GamePanelScript::Sequence() {
    LogStep("Sequence().");
    ShowOverlays();
    Audio::PlaySFX("Interface/DayStart_Jingle");
    if (!Game::helpers.skipPrepare) {
        sequenceInProgress = true;
        Audio::StopAllMusic();
        Interface::Fade("FadeFromBlackStart");
        co_await Seconds(1);
    }
    SkipSequence();
}

// Every resume and every Escape come through here as well.
void GamePanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    // Tested because resumes pass here too: a challenge already under way must not be activated
    // again.
    if (ChallengeIs(Challenges::States::None)) Challenges::Activate();
    // Read after the activation. A finished challenge gets neither the play view nor the scene
    // audio back.
    const bool playing = !ChallengeIs(Challenges::States::Finished);
    ShowOverlays();
    if (playing) zAirConsole::instance->SetViews(kPlayView);
    Show("PauseButton", !Game::helpers.airConsoleEnabled);
    PanelScript::SkipSequence();
    if (playing) Audio::PlaySceneAudio(Audio::SceneAudio::All);
}

void GamePanelScript::ShowOverlays() {
    const Ref<SceneObject> players = Child("Players");
    players->SetActive(true);
    for (int i = 1; i < players->ChildCount(); ++i) players->Child(i)->SetActive(true);  // child 0 is the template
}

void GamePanelScript::ShutDownSpecific() {
    // No frame of this panel is left to silence the alarm once it has gone. After a resume
    // UpdateTargetHealth raises it again if the health is still low.
    SetAlarm(false);
    Interface::SetVisibility(true);
}

void GamePanelScript::OnFrame() {
    UpdateTargetHealth();
    AirConsolePanelScript::OnFrame();
    if (Input::GetKeyUp(Key::P)) Pause();
}

void GamePanelScript::AirConsoleInput() {
    if (!inputAvailable) return;
    if (MasterReleased("pause")) OnButton("PauseButton");
    const auto mission = TeamMission();
    // Pausing works in every challenge; the post controls below need a team mission.
    if (!mission || !IsRunning()) return;
    // The loop walks a copy, so it stays valid if the list of connected users changes meanwhile.
    for (const UserPtr& user : std::vector(zAirConsole::instance->connectedUsers)) {
        if (!mission->HoldsPost(user->deviceID)) continue;
        // At most one of the three is handled for a phone in a frame, and "switch" goes first.
        if (user->Input.GetButtonUp("switch")) {
            SetSwitchView(user->deviceID);
        } else if (user->Input.GetButtonUp("cancel")) {
            CancelSwitchView(user->deviceID);
        } else if (user->Input.GetButtonUp("switchposition")) {
            SwitchMember(user->deviceID);
        }
    }
}

void GamePanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (aButtonName == "PauseButton") {
        Audio::PlaySFX("Interface/Select");
        Pause();
    } else {
        PressOptionButton(aButtonName);
    }
}

void GamePanelScript::Pause() {
    if (!Game::state.pauseAllowed || Game::state.paused || ChallengeIs(Challenges::States::Finished)) return;
    // Lets the next showing, the resume, go to SkipSequence instead of playing the opening again.
    sequenceSkip = true;
    Game::Pause();
    Interface::SetPanelActive("PausePanel", true);
    Interface::SetPanelActive("GamePanel", false);
    Audio::PlaySFX("Interface/Pause");
}

void GamePanelScript::PickUp(const std::string&, int) { Debug::Log("PICKUPS ARE NOT USED IN THE INTERFACE!"); }
void GamePanelScript::SetSwitchView(int deviceID) { zAirConsole::instance->SetView(deviceID, "SwitchMember"); }
void GamePanelScript::CancelSwitchView(int deviceID) { zAirConsole::instance->SetView(deviceID, kPlayView); }

void GamePanelScript::SwitchMember(int deviceID) {
    const auto mission = TeamMission();
    const UserPtr user = zAirConsole::instance->GetUser(deviceID);
    if (!mission || !user || !mission->HoldsPost(deviceID)) return;
    // Text that is no number becomes 0 and is dropped by the range check. With four posts "3"
    // reaches SwitchPost and "5" does not. The phone returns to the play view only if the move
    // succeeds; otherwise it keeps the switch view and can try again.
    const int post = ParseInt(user->Input.lastReceivedData).value_or(0);
    if (post >= 1 && post <= ITeamMission::kPosts && mission->SwitchPost(deviceID, post)) CancelSwitchView(deviceID);
}

Routine GamePanelScript::ChangeControls() {
    co_await RealSeconds(0.1f);
    zAirConsole::instance->SetViews(kPlayView);
}

void GamePanelScript::UpdateTargetHealth() {
    const auto mission = TeamMission();
    if (!mission) return;
    const float health = mission->TargetHealthShare();
    // 0.19 turns the alarm on and 0.21 turns it off, while exactly kAlarmBelow leaves it as it is.
    // A health of 0 also turns it off.
    if (health != kAlarmBelow) SetAlarm(health != 0 && health < kAlarmBelow);
}

void GamePanelScript::SetAlarm(bool on) {
    // The exchange stores the new state and hands back the old one, so the sound is started or
    // stopped only on a change, although UpdateTargetHealth calls this in almost every frame.
    if (std::exchange(targetHealthAlert, on) == on) return;
    if (on) {
        Audio::PlaySFX("Interface/IndicatorAlarm", kAlarmVolume, -1);
    } else {
        Audio::StopSFX("IndicatorAlarm");
    }
}

}  // namespace palisk
