/*
 * Sways a hand-held camera by advancing one phase for each axis and scaling the resulting waves to
 * angles.
 */
#include "camera_audio/cameras/modes/CameraWobble.h"

#include "engine/core/Time.h"

namespace palisk {

Vec3 CameraWobble::StepWobble(float multiplier) {
    // The phases stand still meanwhile, so the sway later resumes where it stopped.
    if (!handheld) return kZero;
    time += speed * Time::Delta();
    wobbleSin = {std::sin(time.x), std::cos(time.y), std::cos(time.z)};
    return wobbleCurrentOffset = wobbleSin * offset * multiplier;
}

}  // namespace palisk
