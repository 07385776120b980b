/*
 * Ranks the karts of a round and tells when it is over. Places are rebuilt from the race states at
 * each call, while the list of finishers only grows, so a finisher's place is not lost to a kart
 * behind it.
 */
#include "kart/round/DravoChallengeProgressData.h"

#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

void DravoChallengeProgressData::Update() {
    UpdatePositions();
    // The list is sorted by progress, so the first player in it is the best one. When no player is
    // racing, the former best stays.
    const auto best = std::ranges::find_if(activeVehicles, [](const auto& kart) { return !kart->data->isAI; });
    if (best != activeVehicles.end()) bestUserVehicle = *best;
}

void DravoChallengeProgressData::UpdatePositions() {
    using RaceStates = VehicleRaceData::RaceStates;
    activeVehicles.clear();
    for (const Ref<VehicleScript>& kart : Vehicles::AllVehicles()) {
        if (kart->race->raceState == RaceStates::Racing) activeVehicles.push_back(kart);
        // The count keeps a kart from being listed twice. Karts that finish between two calls are
        // added in the order of AllVehicles.
        if (kart->race->raceState == RaceStates::Finished && std::ranges::count(finishedVehicles, kart) == 0) {
            finishedVehicles.push_back(kart);
        }
    }
    std::ranges::stable_sort(activeVehicles, std::greater(),
                             [](const auto& kart) { return kart->race->totalProgress; });

    positions = finishedVehicles;
    positions.insert(positions.end(), activeVehicles.begin(), activeVehicles.end());
    int place = 0;
    // With two finished karts, the leader of those still racing gets place 3.
    for (const Ref<VehicleScript>& kart : positions) kart->race->position = ++place;
}

bool DravoChallengeProgressData::IsBattleOver() {
    // Computer karts don't count, so the round can end while they still race.
    finished = playersBuilt == playersFinished;
    if (finished) state = States::Victory;
    return finished;
}

}  // namespace palisk
