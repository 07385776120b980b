/*
 * Plays spawn lists over time. A list handed to a spawner becomes a holder with its own copy and
 * clock; each frame the spawner advances its holders, which fire the entries that are due at the
 * spawn target, and sets finished ones aside. The manager keeps the spawners together so that they
 * can be switched on or off as one.
 */
#include "sniper/waves/Spawners.h"

#include "framework/waypoints/WaypointRootNodeScript.h"

namespace palisk {

REGISTER_CLASS(SpawnTargetScript, Component);
REGISTER_CLASS(TimelineSpawnerScript, Component, spawnTarget);
REGISTER_CLASS(PaliskWaveHelperScript, Component, type, startTime, target, enemySpawnSet, crateSpawnSet);
REGISTER_MANAGER(Spawners);

// Without a waypoint root, or with one that has no nodes, hasPath stays false and pathData empty.
void SpawnTargetScript::OnFirstFrame() {
    const auto root = GetComponent<WaypointRootNodeScript>();
    if (!root || root->nodes.empty()) return;
    hasPath = true;
    pathData = root->path;
}

// The name and duration are read from the clone, so spawnData has to stay declared before them,
// and the list handed in must not be null.
TimelineSpawnerScript::SpawnDataHolder::SpawnDataHolder(const std::shared_ptr<TimelineSpawnData>& aSpawnData,
                                                        int aTarget)
    : spawnData(CloneAsset(aSpawnData)),
      name(spawnData->AssetName()),
      startTime(Time::Now()),
      duration(spawnData->GetDuration()),
      target(aTarget) {}

bool TimelineSpawnerScript::SpawnDataHolder::Update(float aDeltaTime, Ref<SpawnTargetScript> aSpawnTargetScript) {
    time += aDeltaTime;
    return EvaluateTime(aSpawnTargetScript, aDeltaTime);
}

bool TimelineSpawnerScript::SpawnDataHolder::EvaluateTime(Ref<SpawnTargetScript> aSpawnTargetScript, float aStep) {
    for (SpawnSetData& entry : spawnData->spawnSets) {
        // An entry that is due stays due on later frames, so its number is what keeps it from
        // firing again.
        if (!Time::RunOut(entry.relativeSpawnTime - time, aStep) || std::ranges::count(spawnedIndices, entry.index))
            continue;
        spawnedIndices.push_back(entry.index);
        // With the clock at 3.02, an entry timed at 3 is passed on as 0.02 seconds late.
        entry.Spawn(aSpawnTargetScript, time - entry.relativeSpawnTime, target);
    }
    // This is tested after the entries, so one that falls due on the list's last frame still fires
    // before the list is retired.
    return Time::RunOut(duration - time, aStep);
}

void TimelineSpawnerScript::Initialize() { Spawners::Register(this); }

void TimelineSpawnerScript::AddSpawnData(const std::shared_ptr<TimelineSpawnData>& aSpawnData, int aTarget) {
    activeSpawnData.emplace_back(aSpawnData, aTarget);
}

void TimelineSpawnerScript::OnFirstFrame() {
    if (!spawnTarget) spawnTarget = Object()->GetOrAddComponent<SpawnTargetScript>();
}

void TimelineSpawnerScript::OnFrame() {
    // Going backwards, an erase moves only holders that have already been updated, so none is
    // skipped.
    for (auto i = std::ssize(activeSpawnData) - 1; i >= 0; --i) {
        if (!activeSpawnData[i].Update(Time::Delta(), spawnTarget)) continue;
        retiredSpawnData.push_back(std::move(activeSpawnData[i]));
        activeSpawnData.erase(activeSpawnData.begin() + i);
    }
}

// This finds the spawners that exist when the manager is created; one made later has to call
// Initialize.
void Spawners::OnManagerCreate() { allTimelineSpawners = SceneObject::FindComponentsInScene<TimelineSpawnerScript>(); }

void Spawners::DeRegister(Ref<TimelineSpawnerScript> aSpawner) { std::erase(Ensure().allTimelineSpawners, aSpawner); }

void Spawners::SetState(bool aState) {
    for (const Ref<TimelineSpawnerScript>& spawner : Ensure().allTimelineSpawners) {
        if (spawner) spawner->SetEnabled(aState);
    }
}

void PaliskWaveHelperScript::OnCreate() { DestroyComponent(); }

}  // namespace palisk
