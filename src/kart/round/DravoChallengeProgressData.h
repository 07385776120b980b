#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace palisk {

class VehicleScript;

/// The live standings and counters of a round.
struct DravoChallengeProgressData {
    enum class States { Unknown, Draw, Victory, Defeat, GameOver };

    std::vector<Ref<VehicleScript>> positions;  // the finished karts, then the racing ones; none that is Pending
    std::vector<Ref<VehicleScript>> activeVehicles;
    std::vector<Ref<VehicleScript>> finishedVehicles;
    int playersBuilt = 0;
    int AIBuilt = 0;
    int playersFinished = 0;
    int AIFinished = 0;
    int playersDestroyed = 0;
    int AIDestroyed = 0;
    int playersTakeDowns = 0;
    int AITakeDowns = 0;
    bool finished = false;
    States state = States::Unknown;
    Ref<VehicleScript> bestUserVehicle;  // the best player who is racing, or the last who was
    std::vector<float> rubberBandData = std::vector<float>(8);

    /// Every frame while the round is active.
    void Update();
    /// Writes each listed kart's place too.
    void UpdatePositions();
    /// True once every player has finished.
    bool IsBattleOver();
};

}  // namespace palisk
