/*
 * Runs a mission's waves, judges it and leads to the results. Initialize subscribes to kills, lost
 * posts, crates, players and pauses, and Destroy undoes this. waveData holds the current wave and
 * the enemies still to be killed; a kill lowers that number and calls Evaluate, which may end the
 * wave or pass an outcome to Conclude. Conclude stores the outcome before calling End, because
 * stopping play, paying and showing results all read progress.state. Once End has set the state to
 * Finished, later kills and verdicts no longer change the result.
 */
#include "sniper/mission/PaliskChallengeData.h"

#include "camera_audio/audio/Audio.h"
#include "camera_audio/cameras/CameraUtils.h"
#include "camera_audio/cameras/Cameras.h"
#include "controller/players/zAirConsole.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/settings/Settings.h"
#include "framework/text/TextUtils.h"
#include "framework/time/TimeLord.h"
#include "sniper/enemies/EnemyScript.h"
#include "sniper/mission/DestructibleTargetScript.h"
#include "sniper/posts/SniperScript.h"
#include "sniper/waves/SpawnClips.h"
#include "sniper/waves/Spawners.h"

namespace palisk {

REGISTER_CLASS(PaliskChallengeData, ChallengeData, prestigeTime, awards, threatLevel, targetPrefab, music,
               hiddenPackage, hasAmbient, waves, wavePlans);

namespace {

constexpr float kMusicAfterEnd = -10;  // dB

// Null for a clip whose asset is of another kind; both callers skip such clips.
std::shared_ptr<TimelineSpawnDataPlayableAsset> SpawnClipOf(const TimelineClip& clip) {
    return std::dynamic_pointer_cast<TimelineSpawnDataPlayableAsset>(clip.asset);
}

// Returns null when the object is missing, inactive or lacks the component. Each case is logged,
// and StartWave then leaves that clip unbound and carries on with the rest.
Ref<TimelineSpawnerScript> FindSpawner(const std::string& name) {
    const Ref<SceneObject> object = SceneObject::FindInScene(name, Search::All);
    if (!object) {
        Log::Missing("record", "spawner " + name);
        return {};
    }
    const auto spawner = object->GetComponent<TimelineSpawnerScript>();
    if (object->IsActive() && spawner) return spawner;
    Debug::LogError("[PaliskChallengeData] StartWave(). {}. This will cause spawn issues. bindingObjectName was {}",
                    object->IsActive() ? "timelineSpawnerScript is NULL" : "The bindingObject is inactive", name);
    return {};
}

}  // namespace

PaliskChallengeData::WaveData::WaveData(std::shared_ptr<Timeline> aWave, int anIndex)
    : wave(std::move(aWave)), index(anIndex), count(anIndex + 1) {
    // The wave ends when enemiesLeft reaches zero, so an enemy that is counted here but never
    // appears would keep it open.
    totalEnemies = enemiesLeft = GetTotalEnemies();
}

int PaliskChallengeData::WaveData::GetTotalEnemies() const {
    if (!wave) return 0;
    int total = 0;
    // Counts one for each spawn set of type Enemy: two clips with 3 and 2 such sets give 5. Sets
    // of other types do not hold up the end of the wave.
    for (const auto& track : wave->tracks) {
        for (const TimelineClip& clip : track->clips) {
            const auto spawns = SpawnClipOf(clip);
            if (spawns && spawns->spawnData)
                total += int(
                    std::ranges::count(spawns->spawnData->spawnSets, SpawnSetData::Types::Enemy, &SpawnSetData::type));
        }
    }
    return total;
}

void PaliskChallengeData::OnLoaded() {
    // The exchange empties the plans, so loading again adds no duplicates. Numbering continues
    // after the waves already present: with two of them, the first plan becomes Wave3.
    for (const WavePlan& plan : std::exchange(wavePlans, {}))
        waves.push_back(BuildWave(plan, fmt::format("{}Wave{}", name, waves.size() + 1)));
}

void PaliskChallengeData::Initialize() {
    Snipers::Ensure().challengeData = this;
    Enemies::Ensure().OnEnemyKilled.Add(this, &PaliskChallengeData::OnEnemyKilled);
    Snipers::Ensure().OnSniperKilled.Add(this, &PaliskChallengeData::OnSniperKilled);
    // The pointers from here on name virtual methods of this class, so a derived mission's
    // overrides are what actually run.
    Crates::Ensure().OnCrateDestroyed.Add(this, &PaliskChallengeData::OnCrateDestroyed);
    zAirConsole::instance->OnPlayerAdded.Add(this, &PaliskChallengeData::OnPlayerAdded);
    zAirConsole::instance->OnPlayerRemoved.Add(this, &PaliskChallengeData::OnPlayerRemoved);
    Game::OnPause.Add(this, &PaliskChallengeData::Pause);
    Game::OnResume.Add(this, &PaliskChallengeData::Resume);
}

void PaliskChallengeData::Destroy() {
    ChallengeData::Destroy();
    // The managers may be gone before the mission is, hence the checks, unlike in Initialize.
    if (const auto enemies = Enemies::Instance()) enemies->OnEnemyKilled.RemoveAll(this);
    if (const auto snipers = Snipers::Instance()) snipers->OnSniperKilled.RemoveAll(this);
    if (const auto crates = Crates::Instance()) crates->OnCrateDestroyed.RemoveAll(this);
    if (zAirConsole::instance) {
        zAirConsole::instance->OnPlayerAdded.RemoveAll(this);
        zAirConsole::instance->OnPlayerRemoved.RemoveAll(this);
    }
    Game::OnPause.RemoveAll(this);
    Game::OnResume.RemoveAll(this);
}

// Pausing stays blocked until Activate allows it.
void PaliskChallengeData::Start() { Game::state.pauseAllowed = false; }

void PaliskChallengeData::Activate() {
    // A late call must not bring a finished mission back to Active, which would open it to a
    // second verdict.
    if (IsFinished()) return;
    Game::state.pauseAllowed = true;
    SetState(Challenges::States::Active);
}

void PaliskChallengeData::Update() {
    // Left Control with a bracket key steps through the waves. The old enemies go first, since
    // killing them later would lower the new wave's count.
    if (!Input::GetKey(Key::LeftControl)) return;
    if (Input::GetKeyUp(Key::LeftBracket)) {
        Enemies::DestroyEnemies();
        PreviousWave(false);
    } else if (Input::GetKeyUp(Key::RightBracket)) {
        Enemies::DestroyEnemies();
        NextWave(false);
    }
}

// Waves

void PaliskChallengeData::NextWave(bool anInstantStart) {
    // The index is 0 both before and during the first wave, so the null wave tells the two apart.
    const int next = waveData.wave ? waveData.index + 1 : 0;
    // Also catches a mission without waves, where 0 equals the size. The current waveData stays as
    // it was.
    if (next == std::ssize(waves)) return Debug::LogError("We zijn klaar in deze missie, mannetje!!");
    PrepareWave(next, anInstantStart);
}

void PaliskChallengeData::PreviousWave(bool anInstantStart) {
    // From the first wave this starts the first wave over, as the index does not go below 0.
    if (!waves.empty()) PrepareWave(std::max(0, waveData.index - 1), anInstantStart);
}

void PaliskChallengeData::PrepareWave(int index, bool instantStart) {
    // A fresh WaveData also refills the enemy count, so repeating a wave starts from its full
    // number.
    waveData = WaveData(waves[index], index);
    if (instantStart) StartWave();
}

void PaliskChallengeData::StartWave(const WaveData& aWaveData) {
    if (!aWaveData.wave) return;
    Debug::LogError("[PaliskChallengeData] StartWave(). Starting wave {}", aWaveData.wave->AssetName());
    // The scene must hold an object named "EnemyWaves" that carries a TimelineDirector.
    const auto director = SceneObject::FindInScene("EnemyWaves")->GetComponent<TimelineDirector>();
    director->timeline = aWaveData.wave;
    for (const auto& track : aWaveData.wave->tracks) {
        for (const TimelineClip& clip : track->clips) {
            const auto spawns = SpawnClipOf(clip);
            // The spawner's name is stored in the clip, but the binding is made for the whole
            // track.
            if (const auto spawner = spawns ? FindSpawner(spawns->bindingObjectName) : nullptr)
                director->Bind(track, spawner);
        }
    }
    director->Play();
}

// The verdict

void PaliskChallengeData::OnEnemyKilled(Ref<EnemyScript> anEnemyScript, const DamageData& aDamageData) {
    --waveData.enemiesLeft;
    Debug::Log("[PaliskChallengeData] OnEnemyKilled(). {} left in this wave.", waveData.enemiesLeft);
    // Before the kill is credited: a kill that ends the mission is not paid.
    Evaluate();

    // Other kinds of damage still count toward clearing the wave, but earn neither streak nor
    // money.
    if (aDamageData.type != DamageKind::AreaDamage) return;
    if (UserResultsData* account = AccountOf(Snipers::GetSniper(aDamageData.sender))) {
        account->AddKill(1);
        account->AddKillMoney(anEnemyScript->Record().money);
    }
}

void PaliskChallengeData::OnSniperKilled(Ref<SniperScript> aSniperScript) {
    Debug::LogWarning("Sniper killed not complete handled!");
    aSniperScript->SetEnabled(false);
    if (aSniperScript->HasPlayerPanel()) aSniperScript->playerPanelScript->ShowFail();
    Evaluate();
}

void PaliskChallengeData::Evaluate() {
    // Events before activation or after the end give no verdict.
    if (state != Challenges::States::Active) return;
    const Snipers::List& posts = Snipers::Ensure().allSnipers;
    // A post counts as lost while its destruction is still under way, not only once it is
    // complete.
    const auto isLost = [](const Ref<SniperScript>& post) { return post->destroyed || post->taggedForDestruction; };
    // Loss is tested before victory, so a target that falls together with the last enemy means
    // GameOver. One lost post is enough.
    if (targetDestroyed || posts.empty() || std::ranges::any_of(posts, isLost)) return Conclude(Outcome::GameOver);

    if (waveData.enemiesLeft != 0) return;
    // With three waves this is index 2; clearing an earlier one goes to EndWave instead.
    if (waveData.index == std::ssize(waves) - 1) return Conclude(Outcome::Victory);
    EndWave();
}

void PaliskChallengeData::CheatEnd(std::string_view aStringState) {
    const Outcome asked = ParseEnum<Outcome>(aStringState).value_or(Outcome::None);
    // An unknown word, None or Draw keeps the outcome reached so far, yet the mission still ends.
    Conclude(asked == Outcome::None || asked == Outcome::Draw ? progress.state : asked);
}

void PaliskChallengeData::Conclude(Outcome outcome) {
    // The first verdict stands; a later one cannot overwrite the outcome.
    if (IsFinished()) return;
    progress.state = outcome;
    End();
}

void PaliskChallengeData::End() {
    if (IsFinished()) return;
    // Set before anything else, so AccountOf returns null from here on and no late kill or crate
    // can change the earnings being paid out.
    SetState(Challenges::States::Finished);
    StopPlay();
    Snipers::ShowMessage("DayEnd" + Ending());
    PayPlayers();
    // Follows the pay-out because it reads the state and unlock flags of the records just
    // processed.
    ProcessUnlockData();
    // The routine waits several seconds before the results, while the lines below take effect at
    // the start of that wait.
    Challenges::Ensure().Run(StartShowResults());
    Audio::MusicVolume(kMusicAfterEnd);
    zAirConsole::instance->SetViews(Ending());
    if (Settings::audio.SoundEffects) Audio::MuteSFX3D(true);
}

void PaliskChallengeData::StopPlay() {
    for (const Ref<SniperScript>& post : Snipers::Ensure().allSnipers) {
        // Inactive posts have no scope or weapon to put away, but they are still disabled and
        // their users still get the outcome.
        if (post->active) {
            post->ToggleScope(false);
            post->currentWeapon->SetState(PaliskWeaponData::States::Holster);
        }
        post->SetEnabled(false);
        if (post->airConsoleUser) post->airConsoleUser->lastChallengeState = ToString(progress.state);
    }
    Spawners::SetState(false);
    Enemies::SetState(EnemyStates::Cheer);
}

void PaliskChallengeData::PayPlayers() {
    results.AwardAllHighest();
    results.SortOnTotalMoney();
    // ProcessResults receives the whole mission, so the shared flags are settled before the first
    // record is processed.
    results.completed = HasCompleted();
    results.prestige = HasPrestige();
    results.intel = HasIntel();
    for (const auto& each : results.userResults) each->ProcessResults(progress.state, *this);
}

void PaliskChallengeData::ProcessUnlockData() {
    unlockData.clear();
    // Announces at most one player per kind: the first real, victorious user whose first entry is
    // newly unlocked. The two member pointers let one search serve both missions and operators.
    const auto announceFirst = [&](UnlockData::Types kind, auto names, auto wasNew) {
        for (const auto& each : results.userResults) {
            // The leading star binds first, so this reads (*each).*wasNew, the chosen flag list of
            // that record.
            const std::vector<bool>& flags = *each.*wasNew;
            if (!each->airConsoleUser->isRealUser || each->state != Outcome::Victory || flags.empty() || !flags[0])
                continue;
            // Returning leaves the search after the first match. Flags and names are parallel
            // lists, so a flag at 0 requires a name at 0.
            return unlockData.push_back({.nickName = each->name, .type = kind, .value = (*each.*names)[0]});
        }
    };
    announceFirst(UnlockData::Types::Challenge, &UserResultsData::challenges, &UserResultsData::challengesUnlocked);
    announceFirst(UnlockData::Types::Operator, &UserResultsData::operators, &UserResultsData::operatorsUnlocked);
    hasUnlockData = !unlockData.empty();
}

Routine PaliskChallengeData::StartShowResults() {
    Debug::LogWarning("[ChallengeScript] StartShowResults(). Waiting for result.");
    // An outcome that is neither loss nor victory plays no jingle and opens no result screen.
    const bool lost = progress.state == Outcome::GameOver;
    if (lost) Audio::PlaySFX("Interface/GameOver_Jingle");
    if (HasCompleted()) Audio::PlaySFX("Interface/DayEnd_Jingle");
    TimeLord::ResetTime();
    co_await RealSeconds(5);

    Interface::SetPanelActive("GamePanel", false);
    // The overview shows for 3 seconds before the reward messages and the result screen, 8 seconds
    // after the end in all.
    ShowOverview();
    co_await RealSeconds(3);

    for (const UserPtr& player : zAirConsole::instance->connectedUsers) {
        // Someone who came after the end may still hold the record of an earlier run.
        if (!std::ranges::count(results.userResults, player->resultsData)) continue;
        const std::string reward = " Your reward was " + TextUtils::FormatMoney(player->resultsData->totalMoney);
        zAirConsole::instance->Message(player->deviceID, {"updateRewardMoney", reward});
        player->UpdateControllerData();
    }
    if (lost) Interface::GameOver();
    if (HasCompleted()) Interface::Results();
}

// Queries

float PaliskChallengeData::TargetHealth() const {
    return targetDestructibleScript ? targetDestructibleScript->data.health : -1;
}

float PaliskChallengeData::TargetHealthPercentage() const {
    return targetDestructibleScript ? targetDestructibleScript->data.healthPercentage : -1;
}

Ref<SceneObject> PaliskChallengeData::GetTarget() const {
    // Relies on Range leaving out its upper end: three targets give an index from 0 to 2.
    return targets.empty() ? nullptr : targets[Random::Range(0, int(targets.size()))];
}

UserResultsData* PaliskChallengeData::AccountOf(Ref<SniperScript> sniper) const {
    // The finished check stops new earnings, though the record itself remains for the results.
    return sniper && !IsFinished() ? sniper->airConsoleUser->resultsData.get() : nullptr;
}

void PaliskChallengeData::UpdateTeam() {
    Debug::LogError("[PaliskChallengeData] UpdateTeam()");
    if (!Snipers::Ensure().team) Snipers::UpdateTeam(Game::helpers.team);
}

// The overview

Ref<Camera> PaliskChallengeData::GetOverviewCamera() {
    // Found or created on first use, then kept. The scene's "Overview_Camera" is switched off and
    // serves only as the anchor for the settings.
    if (!overviewCameraScript) {
        const Ref<SceneObject> anchor = SceneObject::FindInScene("Overview_Camera");
        if (anchor) anchor->SetActive(false);
        const Ref<SceneObject> authored = SceneObject::FindInScene("DynamicOverview");
        overviewCameraScript = authored ? authored->GetComponent<CameraScript>() : Cameras::Create("DynamicOverview");
        overviewCameraScript->cameraComponent->rect = CameraUtils::GetRect(1, 1);
        Cameras::UpdateSettings(overviewCameraScript, "Overview", anchor);
    }
    return overviewCameraScript->cameraComponent;
}

void PaliskChallengeData::ShowOverview() {
    cameraStates.clear();
    for (const Ref<CameraScript>& each : Cameras::AllCameras()) {
        // The state is noted before the camera is switched off, so that HideOverview can put it
        // back.
        cameraStates.emplace_back(each->cameraComponent, each->cameraComponent->IsEnabled());
        each->cameraComponent->SetEnabled(false);
    }
    overviewCamera = GetOverviewCamera();
    // Must follow the loop, which switches off the overview camera too if it is among those
    // listed.
    overviewCamera->SetEnabled(true);
    overviewCamera->Object()->SetActive(true);
}

void PaliskChallengeData::HideOverview() {
    // The exchange empties the list, so a second call has no old states to restore.
    for (const auto& [camera, wasOn] : std::exchange(cameraStates, {})) {
        // A camera may have disappeared while the overview was showing.
        if (camera) camera->SetEnabled(wasOn);
    }
    // Players may have come and gone in the meantime.
    for (const Ref<SniperScript>& post : Snipers::Ensure().allSnipers) post->camera->SetEnabled(post->active);
    if (!overviewCamera) return;
    // Comes after the restoring loop, which may have switched this camera on again if it was on
    // when noted.
    overviewCamera->SetEnabled(false);
    overviewCamera->Object()->SetActive(false);
}

}  // namespace palisk
