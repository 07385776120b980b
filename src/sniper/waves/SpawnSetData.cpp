/*
 * Passes a timed entry on to the enemies or the crates, and turns the delays between entries into
 * start times and a total length.
 */
#include "sniper/waves/SpawnSetData.h"

namespace palisk {

REGISTER_CLASS(TimelineSpawnData, Asset, spawnSets);

void SpawnSetData::Spawn(Ref<SpawnTargetScript> aSpawnTargetScript, float aLag, int aTarget) {
    if (type == Types::Enemy) {
        Enemies::Spawn(*this, aSpawnTargetScript, aLag, aTarget);
    } else {
        Crates::Spawn(*this, aSpawnTargetScript, aLag, aTarget);
    }
}

float TimelineSpawnData::GetDuration() const {
    constexpr float kShortest = 2;
    float sum = 0;
    for (const SpawnSetData& entry : spawnSets) sum += entry.delay;
    // Delays of 0, 0.5 and 0.5 add up to 1, which is raised to 2.
    return std::max(sum, kShortest);
}

void TimelineSpawnData::CalculateRelativeSpawnTime() {
    float sum = 0;
    // The sum includes the entry's own delay: 0, 3 and 3 give the times 0, 3 and 6.
    for (SpawnSetData& entry : spawnSets) entry.relativeSpawnTime = sum += entry.delay;
}

}  // namespace palisk
