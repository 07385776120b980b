#pragma once

#include "kart/weapons/Muzzle.h"

namespace palisk {

class ParticleSystem;

/// The ball that grows at a muzzle while it charges, and the beam that may follow. For the kind "Laser" the template
/// "Projectiles/LaserBlast_Prefab" holds "LaserCharge", "Charge_PS" and "LaserBeam", which is 1 m long.
struct ChargeBlast {
    Ref<SceneObject> charge;
    Ref<SceneObject> beam;  // not of every kind
    Ref<ParticleSystem> chargeSystem;
    WeaponSound weaponShotSFX;

    /// Starts hidden, with the muzzle's sound as a silent hum.
    void Initialize(const Muzzle& muzzle, std::string_view kind);
    /// A full ball trembles.
    void ShowCharge(float percentage) const;
    void Hide() const;

    /// Shows a frame of a laser's beam, `width` wide, and hurts what it ends on.
    void Shine(const Muzzle& muzzle, float width, float damage) const;
};

}  // namespace palisk
