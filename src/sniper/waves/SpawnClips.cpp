/*
 * Carries a spawn list from a timeline clip to a spawner: the clip copies its settings into a
 * behaviour, which hands the list over when it is evaluated.
 */
#include "sniper/waves/SpawnClips.h"

#include "sniper/waves/Spawners.h"

namespace palisk {

REGISTER_CLASS(TimelineSpawnDataPlayableAsset, TimelineClipAsset, bindingObjectName, spawnData, target);
REGISTER_CLASS(TimelineSpawnDataTrackAsset, TimelineTrack);

void TimelineSpawnDataPlayableBehaviour::OnEvaluate(Ref<Component> bound) {
    timelineSpawnerScript = bound.As<TimelineSpawnerScript>();
    // The exchange marks the clip active even when nothing is handed over, so a missing spawner is
    // tried again only after a start or stop. Those do not reset spawned, so a replay adds no
    // second list.
    if (std::exchange(active, true) || spawned || !timelineSpawnerScript || !spawnData) return;
    timelineSpawnerScript->AddSpawnData(spawnData, target);
    spawned = true;
}

std::unique_ptr<TimelineBehaviour> TimelineSpawnDataPlayableAsset::CreateBehaviour(Ref<SceneObject>) const {
    auto behaviour = std::make_unique<TimelineSpawnDataPlayableBehaviour>();
    behaviour->spawnData = spawnData;
    behaviour->target = target;
    behaviour->timelineSpawnerScript = timelineSpawnerScript;
    return behaviour;
}

}  // namespace palisk
