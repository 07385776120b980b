// The secondary weapons. What a rocket, mine or caltrop does once it has left is up to its projectile kind.
#pragma once

#include "kart/weapons/VehicleWeaponScript.h"

namespace palisk {

// These three fire from a slot of the default size.
class RocketLauncherScript : public VehicleWeaponScript {};
class MissileLauncherScript : public VehicleWeaponScript {};
class CargoRocketsScript : public VehicleWeaponScript {};

/// Sizes the kart's secondary slot to hold a fixed number of its shots.
class MagazineWeaponScript : public VehicleWeaponScript {
protected:
    explicit MagazineWeaponScript(int shots) : shotsPerSlot(shots) {}
    void InitializeSpecific() override;

private:
    int shotsPerSlot;
};

struct GrenadeLauncherScript : MagazineWeaponScript {
    GrenadeLauncherScript() : MagazineWeaponScript(20) {}
};

struct HomingMissilesScript : MagazineWeaponScript {
    HomingMissilesScript() : MagazineWeaponScript(20) {}
};

struct StrikerLauncherScript : MagazineWeaponScript {
    StrikerLauncherScript() : MagazineWeaponScript(30) {}
};

struct FuelAirRPGsScript : MagazineWeaponScript {
    FuelAirRPGsScript() : MagazineWeaponScript(6) {}
};

/// Lays a mine flat on the road below.
class MineLayerScript : public MagazineWeaponScript {
public:
    MineLayerScript() : MagazineWeaponScript(15) {}

private:
    void Discharge() override;
};

/// Scatters a burst of caltrops for each shot. A burst runs to its end, and the next may follow at once.
class CaltropDeployerScript : public MagazineWeaponScript {
public:
    CaltropDeployerScript() : MagazineWeaponScript(10) {}
    void Fire(bool action) override;

private:
    static constexpr float sourceDelay = 0.05f;  // seconds between caltrops

    void InitializeSpecific() override;
    void DropCaltrop();

    int amount = 0;  // left of the running burst
    int sourceAmount = 0;
    float delay = sourceDelay;
};

/// Sets the record's `turret` down behind the kart.
class TurretDeployerScript : public VehicleWeaponScript {
    void Discharge() override;
};

class LaserDeployerScript : public TurretDeployerScript {};
class MiniGunDeployerScript : public TurretDeployerScript {};
class RocketsDeployerScript : public TurretDeployerScript {};

}  // namespace palisk
