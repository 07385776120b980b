// The primary weapons that charge while the trigger is held and go off when it is released.
#pragma once

#include "kart/weapons/ChargeBlast.h"
#include "kart/weapons/VehicleWeaponScript.h"

namespace palisk {

/// As it stands it discharges once, and only from a full charge.
class ChargedWeaponScript : public VehicleWeaponScript {
public:
    enum class States { Idle, Charge, Fire };

    States state = States::Idle;
    float percentage = 0;  // of a full charge

    void Fire(bool action) override;
    void Reset() override;

protected:
    ChargedWeaponScript(const char* ofKind, float seconds) : kind(ofKind), chargeTime(seconds) {}

    void InitializeSpecific() override { blast.Initialize(FirstMuzzle(), kind); }
    /// Every frame in which it is not charging.
    virtual void Release();
    /// Once for each charge: sounds the shot and pays for it.
    void BeginDischarge(int cost);

    ChargeBlast blast;

private:
    /// A wreck's weapons get no calls, and its beam would hang in the air.
    void OnDisable() override;

    const char* kind;
    float chargeTime;  // seconds
    bool previousAction = false;
};

/// Burns for as long as it was charged, ever thinner and weaker.
class LaserScript : public ChargedWeaponScript {
public:
    LaserScript() : ChargedWeaponScript("Laser", 1) {}

private:
    void Release() override;
};

/// Pierces everything on its line.
class RailGunScript : public ChargedWeaponScript {
public:
    RailGunScript() : ChargedWeaponScript("RailGun", 0.4f) {}
    void Fire(bool action) override;

private:
    void InitializeSpecific() override;
    void Discharge() override;
    void OnDestroy() override;
    void FadeBeam();
    void LayRings(float maxDistance);

    Ref<ParticleSystem> rings;
};

class EnergyGunScript : public ChargedWeaponScript {
public:
    EnergyGunScript() : ChargedWeaponScript("EnergyGun", 0.5f) {}

private:
    void Discharge() override { FirstMuzzle().Shoot(data.projectile); }
};

}  // namespace palisk
