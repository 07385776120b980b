#pragma once

#include "panels/game/ITeamMission.h"
#include "sniper/mission/PaliskChallengeData.h"

namespace palisk {

/// A playable mission. It furnishes the scene (docs/content.md says what that must hold) and leads from the briefing
/// through the get-ready phase to the announced waves, while players come and go.
class PaliskChallengeBattleData : public PaliskChallengeData, public ITeamMission {
public:
    using GenericCallback = Event<>;

    std::string timeStamp;  // tells this run's results records from those of earlier ones
    GenericCallback OnWaveStart;
    GenericCallback OnWaveEnd;
    GenericCallback OnTargetHealthUpdate;

    void Initialize() override;
    void Start() override;
    void Update() override;
    void Destroy() override;

    void BuildTarget();
    void PrepareCrateLocations();
    void CreateIntel();
    void BuildPlayers();

    void ShowCinematic();
    void EndCinematic();
    void ShowPrepare();
    void EndPrepare();

    void NextWave(bool anInstantStart) override;
    void EndWave() override;
    void EnableTimer();
    void DisableTimer();

    void RegisterTargetCallbacks();
    void DeRegisterTargetCallbacks();
    void OnTargetDamaged(DamageData&) { OnTargetHealthUpdate(); }
    void OnTargetDestroyed(DamageData&);
    void OnDestroyedIntel(DamageData&);
    void OnCrateDestroyed(Ref<CrateScript> aCrateScript, const DamageData& aDamageData) override;
    void OnPlayerAdded(UserPtr aPlayer) override;
    void OnPlayerRemoved(UserPtr aPlayer) override;
    void Pause() override { ShowOverview(); }
    void Resume() override { HideOverview(); }

    float TargetHealthShare() const override { return TargetHealthPercentage(); }
    bool HoldsPost(int deviceId) const override;
    bool SwitchPost(int deviceId, int post) override;

private:
    enum class Opening { Briefing, Prepare, Over };

    void BuildPost(const UserPtr& player, int location, int view);
    void GiveOverlay(Ref<SniperScript> sniper, int view);
    void EnrolInResults(const UserPtr& player);

    Opening opening = Opening::Briefing;
};

}  // namespace palisk
