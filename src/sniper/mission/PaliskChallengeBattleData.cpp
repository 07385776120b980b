// The course of a mission. BattleSetUp.cpp builds its scene.
#include "sniper/mission/PaliskChallengeBattleData.h"

#include "camera_audio/audio/Audio.h"
#include "controller/players/zAirConsole.h"
#include "engine/render/Camera.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "panels/game/CinematicPanelScript.h"
#include "sniper/crates/CrateScript.h"
#include "sniper/mission/DestructibleTargetScript.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

REGISTER_CLASS(PaliskChallengeBattleData, PaliskChallengeData);

namespace {

constexpr float kWavePause = 4;  // real seconds after an announcement, and after a cleared wave

void TellTakenPosts() { zAirConsole::instance->UpdatePositions(Snipers::GetPositionsFromSnipers()); }

void RearrangeViews() {
    for (const Ref<SniperScript>& post : Snipers::Ensure().allSnipers) {
        // A post without a player has no panel to rearrange, but the camera rectangles below are
        // still updated for the whole team.
        if (post->HasPlayerPanel()) post->playerPanelScript->UpdatePositions(post);
    }
    Snipers::UpdateCameraRects();
}

Ref<SniperScript> PostOfDevice(int deviceId) { return Snipers::GetSniper(zAirConsole::instance->GetUser(deviceId)); }

}  // namespace

void PaliskChallengeBattleData::Start() {
    PaliskChallengeData::Start();
    ShowCinematic();
}

void PaliskChallengeBattleData::Update() {
    PaliskChallengeData::Update();
    if (state != Challenges::States::Active) return;
    // EnableTimer and DisableTimer gate this sum, so the announcement before a wave and the rest
    // after it do not count toward the limit in HasPrestige.
    if (progress.timerEnabled && !Game::state.paused) progress.time += Time::Delta();
    results.Update();
}

void PaliskChallengeBattleData::Destroy() {
    PaliskChallengeData::Destroy();
    DeRegisterTargetCallbacks();
    // The handler is still attached here if the mission is destroyed during the briefing, before
    // EndCinematic has run.
    if (const auto briefing = Interface::GetPanelScript<CinematicPanelScript>())
        briefing->OnSequenceSkipped.RemoveAll(this);
}

// The opening

void PaliskChallengeBattleData::ShowCinematic() {
    GetOverviewCamera()->SetEnabled(true);
    Interface::Cinematic(true);
    // Added before the skip check below, because EndCinematic takes the handler off again; the
    // other way round it would stay attached.
    Interface::GetPanelScript<CinematicPanelScript>()->OnSequenceSkipped.Add(this,
                                                                             &PaliskChallengeBattleData::EndCinematic);
    if (Game::helpers.skipCinematicIn) EndCinematic();
}

void PaliskChallengeBattleData::EndCinematic() {
    GetOverviewCamera()->SetEnabled(false);
    Interface::Cinematic(false);
    // Without this a later skip signal would run ShowPrepare again and set the opening back to
    // Prepare, letting EndPrepare start another wave.
    Interface::GetPanelScript<CinematicPanelScript>()->OnSequenceSkipped.RemoveAll(this);
    ShowPrepare();
}

void PaliskChallengeBattleData::ShowPrepare() {
    // Must be set before the skip below, since EndPrepare returns at once in any other phase.
    // OnPlayerAdded also reads it to decide whether a newcomer's post has to be switched on.
    opening = Opening::Prepare;
    Snipers::Enable();
    Snipers::UpdateCameraRects();
    Interface::Game();
    if (Game::helpers.skipPrepare) EndPrepare();
}

// Every overlay calls this when its get-ready sequence is over and the first one counts, so any player may leave.
void PaliskChallengeBattleData::EndPrepare() {
    // With three overlays, the first call moves on to the waves and the other two stop here, so
    // only one first wave is announced.
    if (opening != Opening::Prepare) return;
    opening = Opening::Over;
    Snipers::GetReady();
    TellTakenPosts();
    if (!Game::helpers.noWaves) NextWave(false);
}

// Waves

void PaliskChallengeBattleData::NextWave(bool anInstantStart) {
    // The base replaces waveData first, so the message shows the new number: index 0 has count 1
    // and gives "Wave1".
    PaliskChallengeData::NextWave(anInstantStart);
    Snipers::ShowMessage(fmt::format("Wave{}", waveData.count));
    Audio::PlaySFX("Interface/WaveStart_Jingle");
    OnWaveStart();
    // The wave is already chosen but not yet playing. StartWave reads waveData when the delay
    // ends, and the timer starts with it, so players lose no time to the announcement.
    Challenges::DelayMethod(kWavePause, [this] {
        StartWave();
        EnableTimer();
    });
}

// Evaluate calls this when no enemies are left and the wave is not the last, so the delayed
// NextWave has a wave to move to.
void PaliskChallengeBattleData::EndWave() {
    Snipers::ShowMessage("WaveDone");
    Audio::PlaySFX("Interface/WaveDone_Jingle");
    DisableTimer();
    OnWaveEnd();
    // After this pause NextWave adds its own, so new enemies start about 8 real seconds after the
    // last kill.
    Challenges::DelayMethod(kWavePause, [this] { NextWave(false); });
}

void PaliskChallengeBattleData::EnableTimer() {
    Debug::LogWarning("[PaliskChallengeBattleData] Global timer enabled.");
    progress.timerEnabled = true;
}

void PaliskChallengeBattleData::DisableTimer() {
    Debug::LogWarning("[PaliskChallengeBattleData] Global timer disabled.");
    progress.timerEnabled = false;
}

// What is shot

void PaliskChallengeBattleData::RegisterTargetCallbacks() {
    // Needs targetDestructibleScript to be set already; the counterpart below also copes with a
    // mission that has no target.
    targetDestructibleScript->OnDamage.Add(this, &PaliskChallengeBattleData::OnTargetDamaged);
    targetDestructibleScript->OnDie.Add(this, &PaliskChallengeBattleData::OnTargetDestroyed);
}

void PaliskChallengeBattleData::DeRegisterTargetCallbacks() {
    if (!targetDestructibleScript) return;
    targetDestructibleScript->OnDamage.RemoveAll(this);
    targetDestructibleScript->OnDie.RemoveAll(this);
}

void PaliskChallengeBattleData::OnTargetDestroyed(DamageData&) {
    Debug::LogError("Target destroyed/killed the mission is OVER!");
    // Evaluate reads this flag, so it has to be set first. It outranks a cleared wave, and the
    // mission is lost even if no enemies remain.
    targetDestroyed = true;
    Evaluate();
}

void PaliskChallengeBattleData::OnDestroyedIntel(DamageData&) {
    // Increments before formatting, so the first find shows "Intel1Collected". Finds after the end
    // are ignored, which keeps the number that HasIntel compares with its goal.
    if (!IsFinished()) Snipers::ShowPickUp(fmt::format("Intel{}Collected", ++progress.intel));
}

void PaliskChallengeBattleData::OnCrateDestroyed(Ref<CrateScript> aCrateScript, const DamageData& aDamageData) {
    const Ref<SniperScript> shooter = Snipers::GetSniper(aDamageData.sender);
    UserResultsData* account = AccountOf(shooter);
    // No account means that the sender holds no post or the mission is finished. The crate then
    // has no effect at all, not even the team-wide ones.
    if (!account) return;

    const Crates::Types kind = aCrateScript->data.type;
    // The enumerator's name decides the reward. A type called Cash500 would pay 500, so whatever
    // follows "Cash" must be a number, and a weapon crate must be spelled like its SpecialWeapons
    // entry.
    const std::string kindName = ToString(kind);
    constexpr std::string_view kCash = "Cash";
    if (kindName.starts_with(kCash)) {
        account->AddBonusMoney(ParseInt(kindName.substr(kCash.size())).value());
        Snipers::ShowPickUp(kindName, shooter);
    } else if (ParseEnum<PaliskWeaponNames::SpecialWeapons>(kindName)) {
        shooter->AddWeapon(kindName, true);
        Snipers::ShowPickUp(kindName, shooter);
    } else if (kind == Crates::Types::Health) {
        // Heals every post, not just the shooter's, so the message goes to the whole team.
        for (const Ref<SniperScript>& post : Snipers::Ensure().allSnipers) post->RestoreHealth();
        Snipers::ShowMessage("HealthRestored");
    } else if (kind == Crates::Types::Repair && targetDestructibleScript) {
        // Resetting the record does not change the look or tell the listeners, so both follow. The
        // listeners come last because they may read the health share.
        targetDestructibleScript->data.ResetHealth(false);
        targetDestructibleScript->ResetDamageState();
        OnTargetHealthUpdate();
        Snipers::ShowMessage("TargetRestored");
    }
}

// Players who come, go and move

void PaliskChallengeBattleData::EnrolInResults(const UserPtr& player) {
    const auto& own = player->resultsData;
    // Three cases: a missing record or one from another run is replaced, one from this run that
    // has dropped off the list is put back as it is, and one already listed is left alone.
    if (!own || own->timeStamp != timeStamp) {
        player->resultsData = results.AddUser(player, timeStamp);
    } else if (!std::ranges::count(results.userResults, own)) {
        results.userResults.push_back(own);
    }
}

void PaliskChallengeBattleData::OnPlayerAdded(UserPtr aPlayer) {
    if (progress.state != Outcome::None) {
        // Too late for a post, but they share the team's outcome rather than that of an earlier mission.
        aPlayer->lastChallengeState = ToString(progress.state);
        zAirConsole::instance->SetView(aPlayer->deviceID, Ending());
        return Debug::LogError(
            "[PaliskChallengeBattleData] OnPlayerAdded(). Preventing from adding a player after mission is done!");
    }
    // Comes before the search for a post, so a player who finds none free still has a record in
    // this run.
    EnrolInResults(aPlayer);
    const Ref<SniperScript> post = Snipers::GetEmptySniper();
    if (!post || Snipers::GetSniper(aPlayer)) return;

    // Takes the previous occupant's record off the list. This must happen before the next line
    // overwrites the only reference used to find it.
    results.RemoveUser(post->airConsoleUser);
    post->airConsoleUser = aPlayer;
    zAirConsole& phones = *zAirConsole::instance;
    GiveOverlay(post, int(phones.connectedUsers.size()));
    // Locations count from 1 and colours from 0.
    phones.UpdateColor(aPlayer->deviceID, Snipers::GetColor(post->location - 1));

    // Once the posts have been switched on, a newcomer's post is too: nothing later would do it.
    if (opening != Opening::Briefing) {
        post->Enable();
        post->camera->SetEnabled(!Game::state.paused);  // a pause shows only the overview
        if (post->HasPlayerPanel()) post->playerPanelScript->Object()->SetActive(true);
        RearrangeViews();
    }
    // In a pause the view is the pause panel's to give.
    if (!Game::state.paused)
        phones.SetView(aPlayer->deviceID, state == Challenges::States::Active ? "GameDrag" : "GameLoader");
    TellTakenPosts();
}

void PaliskChallengeBattleData::OnPlayerRemoved(UserPtr aPlayer) {
    const Ref<SniperScript> post = Snipers::GetSniper(aPlayer);
    if (!post) return;
    results.RemoveUser(aPlayer);  // a leaver is not paid
    post->RemovePlayerPanel(true);
    const auto standIn = std::make_shared<zAirConsoleUser>(-1);
    EnrolInResults(standIn);
    post->Disable(standIn);
    RearrangeViews();
    TellTakenPosts();
}

// Turns false as soon as the mission finishes, even though the posts still have their users.
bool PaliskChallengeBattleData::HoldsPost(int deviceId) const { return !IsFinished() && PostOfDevice(deviceId); }

bool PaliskChallengeBattleData::SwitchPost(int deviceId, int post) {
    return Snipers::SwitchMember(PostOfDevice(deviceId), post);
}

}  // namespace palisk
