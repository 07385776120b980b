#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// A short, decaying jolt of a camera away from an event.
struct CameraShakeData {
    /// What sets the frequency of the jolt.
    enum class Wave { ByPower, ByDuration };

    float delay = 0;           // seconds before it starts
    float duration = 0;        // seconds left
    float sourceDuration = 0;  // seconds in all
    float percentage = 0;      // the share that has elapsed
    Vec3 position;             // of the source
    Vec3 direction;
    float distance = 0;  // metres: the reach of a prepared record
    float power = 0;     // metres

    CameraShakeData() = default;
    /// With a zero direction the jolt points at the camera, and `aPower` is the distance at which it has died away.
    CameraShakeData(Vec3 aPosition, float aDelay, float aDuration, Vec3 aDirection, float aPower, Vec3 aCameraPosition);

    float GetCurrentStrength() const { return power * percentage; }
    /// Advances the shake and gives the camera's offset.
    Vec3 Step(float deltaTime, Wave wave);
    void ToString() const;
};
REFLECT(CameraShakeData, delay, duration, sourceDuration, percentage, position, direction, distance, power);

}  // namespace palisk
