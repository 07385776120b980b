#pragma once

#include "controller/players/zAirConsoleUser.h"
#include "kart/round/DravoChallengeData.h"

namespace palisk {

/// The playable round: up to eight karts on a shuffled grid, a view and an overlay for each player. It is over when
/// every player has finished. A phone that joins after the karts are built waits for the next round.
class DravoChallengeBattleData : public DravoChallengeData {
public:
    void Initialize() override;
    void Update() override;
    void Evaluate() override;
    void Destroy() override;

private:
    using Slots = std::vector<int>;  // of the grid, still free

    Slots BuildAIVehicles(Slots aStartPositions, int players);
    void BuildUserVehicles(Slots aStartPositions, const std::vector<UserPtr>& players);

    void OnVehicleDestroyed(Ref<VehicleScript> aDestroyedVehicle, Ref<VehicleScript> aDestroyedByVehicle);
    void OnVehicleFinished(Ref<VehicleScript> aVehicleScript, bool aForcedFinish);
    void MakeUpTime(VehicleScript& kart) const;
    /// Corrects the views of the phones that the game panel's pad is not meant for, and of those that it passes over.
    static void ShowViews();
};

}  // namespace palisk
