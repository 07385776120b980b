/*
 * Records a pose by value, so later movement of the source object does not change it until
 * UpdateFromObject runs. Reset writes the pose to whichever object it is given, not necessarily
 * referenceObject.
 */
#include "framework/utils/ObjectSpawnData.h"

#include "framework/debug/Debug.h"

namespace palisk {

ObjectSpawnData::ObjectSpawnData(std::string_view objectName) : ObjectSpawnData(SceneObject::FindInScene(objectName)) {}

void ObjectSpawnData::Initialize(Vec3 at, Quat facing) {
    position = at;
    rotation = facing;
}

void ObjectSpawnData::InitializeFromObject(Ref<SceneObject> object) {
    if (!object) {
        Debug::LogError("[VehicleSpawnData] Initialize(). No referenceObject... no fallback for now.");
        return;
    }
    referenceObject = object;
    Initialize(object->Position(), object->Rotation());
}

}  // namespace palisk
