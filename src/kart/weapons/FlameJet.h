#pragma once

#include "kart/weapons/Muzzle.h"

namespace palisk {

class ParticleSystem;

/// A stream of flames from a muzzle. Each flame hurts the first thing that it touches, and dies there.
class FlameJet {
public:
    /// Also starts the muzzle's sound as a silent loop.
    void Initialize(const Muzzle& nozzle);
    void PlayBurst() const { weaponBurstSFX.Play(); }
    void StopBurst() const { weaponBurstSFX.Stop(); }
    void EmitFlame() const;
    /// Late in every frame. Each flame feels that frame's travel ahead of it, along `direction`.
    void Burn(Vec3 direction, float damage, float deltaTime) const;

private:
    Muzzle muzzle;
    Ref<SceneObject> flameThrowerFlames;
    Ref<ParticleSystem> system;  // the one whose particles do the damage
    WeaponSound weaponBurstSFX;
};

}  // namespace palisk
