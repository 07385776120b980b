#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace palisk {

/// The look-at mode: the camera stays where it is and turns, and optionally zooms, after a target.
struct CameraLookAtData {
    std::string name;
    bool useFixedUpdate = false;
    std::string targetName = "None";
    Ref<SceneObject> target;
    bool useObjectCenter = false;  // aim, smoothed, at the middle of the target's bounds
    Vec3 sourcePosition;
    bool lerp = true;
    float lerpMultiplier = 1;  // a second
    Vec3 previousLookAt;
    bool zoom = false;
    float zoomOffset = 0;  // metres added to the height that must fit
    bool zoomLerp = false;
    float zoomLerpMultiplier = 0;  // a second
    float sourceFieldOfView = 0;   // degrees: the widest zoom
};
REFLECT(CameraLookAtData, name, useFixedUpdate, targetName, target, useObjectCenter, sourcePosition, lerp,
        lerpMultiplier, previousLookAt, zoom, zoomOffset, zoomLerp, zoomLerpMultiplier, sourceFieldOfView);

}  // namespace palisk
