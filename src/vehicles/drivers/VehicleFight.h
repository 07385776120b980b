#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

class VehicleScript;

/// Pulls a computer driver's triggers at the nearest car, when that is ahead or behind and in range.
struct VehicleFight {
    enum class States { Idle, Fighting, Cooldown };

    std::string name;
    bool enabled = false;
    float aggro = 0;  // the chance, each frame, of fighting on without a pause
    float targeting = 0;
    float coolDown = 0;  // the pause: milliseconds in data, seconds left once initialised
    float sourceCoolDown = 0;
    float primaryCounter = 2.5f;  // seconds left of a burst
    float sourcePrimaryCounter = 0;
    States state = States::Fighting;
    Ref<VehicleScript> vehicleScript;
    Ref<VehicleScript> targetVehicleScript;  // stays when it goes out of range

    void Initialize(Ref<VehicleScript> vehicle);
    /// Stays off for a car that a person drives.
    void SetEnabled(bool on);
    /// Once a frame, before the weapons read the triggers.
    void Update();
    void GetTarget();
    static bool SpecialAllowed();

private:
    void FireAtTarget();
};
REFLECT(VehicleFight, name, enabled, aggro, targeting, coolDown, primaryCounter);

}  // namespace palisk
