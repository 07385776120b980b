#pragma once

#include "framework/managers/Manager.h"
#include "sniper/waves/SpawnSetData.h"

namespace palisk {

struct WaypointPathData;

/// Where spawned things start. Enemies walk the path of the waypoint root on the same object.
class SpawnTargetScript : public Component {
public:
    bool hasPath = false;
    std::shared_ptr<WaypointPathData> pathData;

private:
    void OnFirstFrame() override;
};

/// Plays the spawn lists that a wave's clips hand to it.
class TimelineSpawnerScript : public Component {
public:
    /// One list in play.
    struct SpawnDataHolder {
        SpawnDataHolder(const std::shared_ptr<TimelineSpawnData>& aSpawnData, int aTarget);

        /// These two fire what is due, and give true when the list is over.
        bool Update(float aDeltaTime, Ref<SpawnTargetScript> aSpawnTargetScript);
        bool EvaluateTime(Ref<SpawnTargetScript> aSpawnTargetScript, float aStep);

        std::shared_ptr<TimelineSpawnData> spawnData;  // its own copy
        std::string name;
        bool active = true;
        float startTime;  // game seconds, as are the next two
        float time = 0;
        float duration;
        int target;
        std::vector<int> spawnedIndices;
    };

    std::vector<SpawnDataHolder> activeSpawnData;
    std::vector<SpawnDataHolder> retiredSpawnData;
    Ref<SpawnTargetScript> spawnTarget;  // left empty, one on the same object

    /// Registers a spawner that was made after the scene's start.
    void Initialize();
    void AddSpawnData(const std::shared_ptr<TimelineSpawnData>& aSpawnData, int aTarget);

private:
    void OnFirstFrame() override;
    void OnFrame() override;
};

/// The scene's spawners, so that a mission can stop them all.
class Spawners : public Manager<Spawners> {
public:
    enum class Types { None };

    std::vector<Ref<TimelineSpawnerScript>> allTimelineSpawners;

    static void Register(Ref<TimelineSpawnerScript> aSpawner) { Ensure().allTimelineSpawners.push_back(aSpawner); }
    static void DeRegister(Ref<TimelineSpawnerScript> aSpawner);
    static void SetState(bool aState);
    static void Destroy() {}

private:
    void OnManagerCreate() override;
};

/// An author's note on a scene object about a wave. It removes itself in play.
class PaliskWaveHelperScript : public Component {
public:
    enum class Types { Enemies, Crates };

    Types type = Types::Enemies;
    float startTime = 0;
    int target = 0;
    std::string enemySpawnSet = "None";
    std::string crateSpawnSet = "None";

private:
    void OnCreate() override;
};
REFLECT_ENUM(PaliskWaveHelperScript::Types, Enemies, Crates);

}  // namespace palisk
