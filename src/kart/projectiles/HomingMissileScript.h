#pragma once

#include "combat/projectiles/ProjectileScript.h"

namespace palisk {

class VehicleScript;

/// Climbs out of its launcher at its kart's speed, then lights and flies at a kart ahead, or along the ground.
class HomingMissileScript : public ProjectileScript {
public:
    enum class States { Launching, Flying };

    static constexpr float searchRange = 25;  // metres

    States state = States::Launching;
    Ref<VehicleScript> ownerVehicle;
    Ref<VehicleScript> targetVehicle;

    /// The first registered opponent that is ahead and in range, not the nearest.
    Ref<VehicleScript> GetTargetVehicle() const;

private:
    static constexpr float launchUpSpeed = 3;         // metres per second, at first
    static constexpr float launchUpDuration = 0.75f;  // seconds

    void InitializeSpecific() override;
    void Step() override;
    void Climb();
    void Chase();
    void SetLit(bool lit);

    float launchSpeed = 0;  // metres per second
    float climbed = 0;      // seconds
};

}  // namespace palisk
