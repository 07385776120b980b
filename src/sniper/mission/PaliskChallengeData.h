#pragma once

#include "controller/title/PaliskGameData.h"
#include "framework/flow/ChallengeData.h"
#include "sniper/mission/PaliskChallengeResultsData.h"
#include "sniper/waves/WavePlan.h"

namespace palisk {

class Camera;
class CameraScript;
class CrateScript;
class DestructibleTargetScript;
class EnemyScript;
class SniperScript;
struct DamageData;

/// What the title's challenges share: the run of waves, the verdict, the pay-out and the way to the results.
class PaliskChallengeData : public ChallengeData {
public:
    using ThreatLevels = palisk::ThreatLevels;
    using Outcome = PaliskChallengeProgressData::States;

    struct WaveData {
        WaveData() = default;
        WaveData(std::shared_ptr<Timeline> aWave, int anIndex);
        int GetTotalEnemies() const;

        std::shared_ptr<Timeline> wave;  // null before the first
        int totalEnemies = 0;
        int enemiesLeft = 0;
        int index = 0;
        int count = 0;  // the number that the players see
    };

    struct UnlockData {
        enum class Types { Challenge, Operator, PrimaryWeapon, SecondaryWeapon };

        std::string nickName;
        int deviceID = -1;
        Types type = Types::Challenge;
        std::string value;  // the mission's or the operator's name
    };

    static constexpr int kIntelGoal = 4;

    // Authored
    float prestigeTime = 90;  // seconds of fighting
    PaliskAwardsData awards;
    ThreatLevels threatLevel = ThreatLevels::Unknown;
    std::string targetPrefab = "None";  // up to its first "_" also the name of the target's dynamics record
    std::string music;
    int hiddenPackage = 1;
    bool hasAmbient = false;
    std::vector<std::shared_ptr<Timeline>> waves;
    std::vector<WavePlan> wavePlans;  // the short way to write `waves`

    PaliskChallengeProgressData progress;
    PaliskChallengeResultsData results;
    WaveData waveData;
    bool hasUnlockData = false;
    std::vector<UnlockData> unlockData;

    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> targets;  // the target and its parts, which enemies aim at
    Ref<DestructibleTargetScript> targetDestructibleScript;
    bool targetDestroyed = false;

    Ref<Camera> overviewCamera;
    Ref<CameraScript> overviewCameraScript;

    void OnLoaded() override;

    void Initialize() override;
    void Start() override;
    void Update() override;
    void Destroy() override;
    // Once the mission has finished, these four do nothing.
    void Activate() override;
    void Evaluate() override;
    void End() override;
    void CheatEnd(std::string_view aStringState) override;

    virtual void NextWave(bool anInstantStart);
    virtual void PreviousWave(bool anInstantStart);
    virtual void EndWave() {}
    void StartWave() { StartWave(waveData); }
    void StartWave(const WaveData& aWaveData);

    void OnEnemyKilled(Ref<EnemyScript> anEnemyScript, const DamageData& aDamageData);
    void OnSniperKilled(Ref<SniperScript> aSniperScript);
    virtual void OnCrateDestroyed(Ref<CrateScript>, const DamageData&) {}
    virtual void OnPlayerAdded(UserPtr) {}
    virtual void OnPlayerRemoved(UserPtr) {}
    virtual void Pause() {}
    virtual void Resume() {}

    bool IsFinished() const { return state == Challenges::States::Finished; }
    bool HasCompleted() const { return progress.state == Outcome::Victory; }
    bool HasPrestige() const { return HasCompleted() && progress.time <= prestigeTime; }
    bool HasIntel() const { return HasCompleted() && progress.intel >= kIntelGoal; }
    /// Both are -1 without a target.
    float TargetHealth() const;
    float TargetHealthPercentage() const;
    /// One of `targets`, at random.
    Ref<SceneObject> GetTarget() const;
    /// Where that post's earnings go. Null without a post, and once the players have been paid.
    UserResultsData* AccountOf(Ref<SniperScript> sniper) const;

    virtual const std::vector<UnlockData>& GetUnlockData() const { return unlockData; }
    void ProcessUnlockData();
    virtual void UpdateTeam();

    Ref<Camera> GetOverviewCamera();
    virtual void ShowOverview();
    virtual void HideOverview();

protected:
    /// The phones' view from the end of play until the results.
    std::string Ending() const { return HasCompleted() ? "Finished" : "Failed"; }

private:
    void PrepareWave(int index, bool instantStart);
    void Conclude(Outcome outcome);
    void StopPlay();
    void PayPlayers();
    Routine StartShowResults();

    std::vector<std::pair<Ref<Camera>, bool>> cameraStates;  // as they were before the overview
};
REFLECT_ENUM(PaliskChallengeData::UnlockData::Types, Challenge, Operator, PrimaryWeapon, SecondaryWeapon);

}  // namespace palisk
