#pragma once

#include "engine/core/Component.h"

namespace palisk {

class VehicleScript;

/// Hides a wrecked vehicle and brings it back after a while of real time. It must sit on another object.
class VehicleRespawnScript : public Component {
public:
    /// A negative time never runs out.
    void Initialize(Ref<VehicleScript> wrecked, float milliseconds);

    Ref<VehicleScript> vehicleScript;
    float timeUntilRespawn = 5;  // seconds

private:
    void OnFrame() override;
};

}  // namespace palisk
