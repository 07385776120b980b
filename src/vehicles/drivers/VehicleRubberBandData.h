#pragma once

#include "engine/core/Ref.h"

namespace palisk {

class VehicleScript;

/// Keeps a computer car near the best player: faster when behind, slower when ahead.
struct VehicleRubberBandData {
    bool enabled = false;
    Ref<VehicleScript> vehicleScript;
    float baseSpeedOffset = 3;  // metres per second for each place between them, when they are far apart
    float maxSpeedOffset = 0;   // the result: added to the car's `maxSpeed`

    void Initialize(Ref<VehicleScript> vehicle) { vehicleScript = vehicle; }
    void Update();
};

}  // namespace palisk
