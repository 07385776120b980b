#pragma once

#include "engine/core/Curve.h"
#include "vehicles/data/VehicleTypes.h"

namespace palisk {

/// A value that follows a curve for a while: the tuning of a hit reaction, or the tilt of a bump. In the game database.
struct VehiclePenaltyData {
    std::string name;
    bool enabled = false;  // the timer runs
    VehiclePenalties type = VehiclePenalties::None;
    float startvalue = 0;  // where the curve is 1; degrees for whatever turns
    float sourceStartValue = 0;
    float duration = 1;  // seconds; counts down
    float sourceDuration = 0;
    bool useCurve = false;
    Curve curve;  // over 0..1
    float currentValue = 0;

    void Initialize();
    void Start() { enabled = true; }
    /// Once a frame. False once the time is up.
    bool Update();
    void Reset();
};
REFLECT(VehiclePenaltyData, name, enabled, type, startvalue, duration, useCurve, curve);

}  // namespace palisk
