#pragma once

#include "sniper/crates/Crates.h"
#include "sniper/enemies/Enemies.h"

namespace palisk {

/// One timed entry of a spawn list: an enemy or a crate.
struct SpawnSetData {
    enum class Types { Enemy, Crates };

    int index = 0;                // an entry fires once, by this number
    float delay = 0;              // seconds after the entry before
    float relativeSpawnTime = 0;  // seconds after the list's start
    Types type = Types::Enemy;
    Enemies::Types enemyType = Enemies::Types::Gunner;
    Crates::Types crateType = Crates::Types::Cash250;

    /// `aLag` is how many seconds late it is.
    void Spawn(Ref<SpawnTargetScript> aSpawnTargetScript, float aLag, int aTarget);
};
REFLECT_ENUM(SpawnSetData::Types, Enemy, Crates);
REFLECT(SpawnSetData, index, delay, relativeSpawnTime, type, enemyType, crateType);

/// A spawn list. Play takes each entry's number and time as they are stored, so entries that share a number fire once
/// between them; whoever builds a list numbers its entries and times them from the delays.
class TimelineSpawnData : public Asset {
public:
    std::vector<SpawnSetData> spawnSets;

    /// Seconds: the sum of the delays, but at least 2.
    float GetDuration() const;
    /// Each entry's time becomes the sum of the delays up to it.
    void CalculateRelativeSpawnTime();
};

}  // namespace palisk
