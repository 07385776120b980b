/*
 * Builds a wave's timeline from its plan. Each order becomes a spawn list in one clip, on a track
 * of its own that carries the name of the scene object to spawn from, so orders from the same
 * object may overlap in time.
 */
#include "sniper/waves/WavePlan.h"

#include "sniper/waves/SpawnClips.h"

namespace palisk {

namespace {

std::shared_ptr<TimelineSpawnData> ListOf(const SpawnOrder& order) {
    const auto list = std::make_shared<TimelineSpawnData>();
    const auto append = [&](SpawnSetData entry) {
        // Counting on across the rounds keeps each number unique, which the spawner needs to fire
        // every entry.
        entry.index = int(list->spawnSets.size());
        // The first entry comes as the clip starts. Two kinds sent every 3 seconds for two rounds
        // arrive at 0, 3, 6 and 9.
        entry.delay = list->spawnSets.empty() ? 0 : order.every;
        list->spawnSets.push_back(entry);
    };
    for (int round = 0; round < order.times; ++round) {
        for (const Enemies::Types kind : order.send) append({.type = SpawnSetData::Types::Enemy, .enemyType = kind});
        for (const Crates::Types kind : order.drop) append({.type = SpawnSetData::Types::Crates, .crateType = kind});
    }
    // The spawner goes by these stored times, so they are worked out once all the entries are in.
    list->CalculateRelativeSpawnTime();
    return list;
}

}  // namespace

std::shared_ptr<Timeline> BuildWave(const WavePlan& plan, std::string name) {
    const auto wave = std::make_shared<Timeline>();
    wave->SetAssetName(std::move(name));
    for (const SpawnOrder& order : plan) {
        const auto clip = std::make_shared<TimelineSpawnDataPlayableAsset>();
        clip->bindingObjectName = order.from;
        clip->spawnData = ListOf(order);
        clip->target = order.target;
        const auto track = std::make_shared<TimelineSpawnDataTrackAsset>();
        track->name = order.from;
        track->clips.push_back({order.at, clip});
        wave->tracks.push_back(track);
    }
    return wave;
}

}  // namespace palisk
