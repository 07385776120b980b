// The primary weapons that fire for as long as the trigger is held.
#pragma once

#include "kart/weapons/FlameJet.h"
#include "kart/weapons/VehicleWeaponScript.h"

namespace palisk {

class ParticleSystem;

class MachineGunScript : public VehicleWeaponScript {
    void Discharge() override;
};

class HeavyMachineGunScript : public MachineGunScript {};

/// Fires as many pellets as a shot costs.
class ShotGunScript : public VehicleWeaponScript {
    void Discharge() override;
};

/// Must spin up before it fires, and spins down as slowly.
class MiniGunScript : public VehicleWeaponScript {
public:
    static constexpr float kSpread = 0.4f;             // degrees
    static constexpr float rotationMultiplier = 5760;  // degrees per second, for each second of spin

    void Fire(bool action) override;

private:
    void InitializeSpecific() override;
    void Discharge() override;

    float charge = 0.333f;  // seconds to spin up
    float currentCharge = 0;
    Ref<ParticleSystem> chargeSystem;
    Ref<SceneObject> barrel;
};

class FlameThrowerScript : public VehicleWeaponScript {
public:
    void Fire(bool action) override;

private:
    void InitializeSpecific() override { jet.Initialize(FirstMuzzle()); }
    void Discharge() override { jet.EmitFlame(); }
    void OnLateFrame() override;

    FlameJet jet;
    bool previousAction = false;
};

}  // namespace palisk
