#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// The sway of a hand-held camera: one slow wave for each axis.
struct CameraWobble {
    bool handheld = false;
    Vec3 time{0, -1, 0};  // phase, radians
    Vec3 wobbleSin;
    Vec3 speed{2, 1, 1};         // radians a second
    Vec3 offset{0.2f, 0.5f, 0};  // amplitude, degrees
    Vec3 wobbleCurrentOffset;

    /// Advances the waves and gives the three angles.
    Vec3 StepWobble(float multiplier);
};
REFLECT(CameraWobble, handheld, time, speed, offset);

}  // namespace palisk
