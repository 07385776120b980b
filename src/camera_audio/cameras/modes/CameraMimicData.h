#pragma once

#include "camera_audio/cameras/modes/CameraWobble.h"
#include "engine/core/SceneObject.h"

namespace palisk {

class Camera;

/// The mimic mode: the camera copies the pose of a marker.
struct CameraMimicData : CameraWobble {
    std::string name = "None";
    std::string targetName = "None";
    Ref<SceneObject> target;
    bool mimicCameraSettings = true;  // take the field of view from a camera on the target
    Ref<Camera> targetCameraComponent;
    float fov = 60;  // degrees
    float sourceFov = 0;
    Vec3 position;  // offset in the world
    Vec3 sourcePosition;
    Vec3 rotation;  // offset in degrees, after the target's
    Vec3 sourceRotation;
};
REFLECT_DERIVED(CameraMimicData, CameraWobble, name, targetName, target, mimicCameraSettings, fov, position, rotation);

}  // namespace palisk
