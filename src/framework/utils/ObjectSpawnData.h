#pragma once

#include "engine/core/SceneObject.h"

namespace palisk {

/// A recorded pose to put objects back on.
struct ObjectSpawnData {
    ObjectSpawnData() = default;
    /// From the active scene object of that name.
    explicit ObjectSpawnData(std::string_view objectName);
    explicit ObjectSpawnData(Ref<SceneObject> object) { InitializeFromObject(object); }
    explicit ObjectSpawnData(Vec3 at, Quat facing = kNoRotation) { Initialize(at, facing); }

    void Initialize(Vec3 at, Quat facing);
    /// A missing object is logged and changes nothing.
    void InitializeFromObject(Ref<SceneObject> object);
    void UpdateFromObject(Ref<SceneObject> object) { InitializeFromObject(object); }
    void Reset(Ref<SceneObject> object) const { object->SetPose(position, rotation); }

    Ref<SceneObject> referenceObject;
    Vec3 position;
    Quat rotation;
};

}  // namespace palisk
