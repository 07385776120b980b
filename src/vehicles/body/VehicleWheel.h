#pragma once

#include "engine/core/SceneObject.h"

namespace palisk {

/// A wheel is a ray down from its hub, with a spring on it.
struct VehicleWheel {
    Ref<SceneObject> object;
    float radius = 0;  // metres
    float width = 0;   // metres
    Vec3 hub;          // in the car's frame, which has the road at a height of 0
    bool onGround = false;
    Vec3 contactNormal;  // of the last touch
};

}  // namespace palisk
