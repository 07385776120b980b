/*
 * Turns a computer car's distance and places from the best player into a speed offset, which keeps
 * its last value while there is nothing to compare.
 */
#include "vehicles/drivers/VehicleRubberBandData.h"

#include "kart/round/DravoChallengeData.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

void VehicleRubberBandData::Update() {
    constexpr float kFullEffectGap = 35;  // metres
    const DravoChallengeData& round = DravoChallengeData::Current();
    if (!round.allStarted || !round.progress.bestUserVehicle) return;
    const VehicleRaceData& own = *vehicleScript->race;
    const VehicleRaceData& best = *round.progress.bestUserVehicle->race;
    const float gapShare = std::min(1.0f, std::abs(own.totalProgress - best.totalProgress) / kFullEffectGap);
    // Third against first at 7 m gives 0.2 * 3 * 2 = 1.2; from 35 m on it is 6. Being ahead makes
    // it negative.
    maxSpeedOffset = gapShare * baseSpeedOffset * (own.position - best.position);
}

}  // namespace palisk
