// What a wave's timeline is made of.
#pragma once

#include "engine/animation/Timeline.h"
#include "sniper/waves/SpawnSetData.h"

namespace palisk {

class TimelineSpawnerScript;

/// Hands its list to the spawner that its track is bound to, once.
class TimelineSpawnDataPlayableBehaviour : public TimelineBehaviour {
public:
    bool active = false;
    Ref<TimelineSpawnerScript> timelineSpawnerScript;
    std::shared_ptr<TimelineSpawnData> spawnData;
    int target = 0;
    bool spawned = false;

    void OnStart() override { active = false; }
    void OnStop() override { active = false; }
    void OnEvaluate(Ref<Component> bound) override;
};

class TimelineSpawnDataPlayableAsset : public TimelineClipAsset {
public:
    Ref<TimelineSpawnerScript> timelineSpawnerScript;
    std::string bindingObjectName;  // the scene object with the spawner
    std::shared_ptr<TimelineSpawnData> spawnData;
    int target = 0;  // 0 the mission's target, 1 to 4 a post

    std::unique_ptr<TimelineBehaviour> CreateBehaviour(Ref<SceneObject> owner) const override;
    double Duration() const override { return spawnData ? spawnData->GetDuration() : TimelineClipAsset::Duration(); }
};

class TimelineSpawnDataTrackAsset : public TimelineTrack {};

}  // namespace palisk
