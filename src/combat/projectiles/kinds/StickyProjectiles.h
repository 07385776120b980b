// The kinds that fly straight and stick in what they hit.
#pragma once

#include "combat/projectiles/ProjectileScript.h"

namespace palisk {

/// Rides on its carrier without becoming its child, so that it outlasts the carrier and can go off when that is gone.
class StickyProjectileScript : public ProjectileScript {
protected:
    /// Faces into the surface, and moves with the target from now on.
    void StickTo(Ref<SceneObject> target, Vec3 hitNormal);
    /// Moves to its place on the carrier, `hitObject`. False when that has been destroyed.
    bool Ride();

private:
    void OnLateFrame() override { Ride(); }

    bool stuck = false;
    Vec3 localPosition;  // on the carrier
    Quat localRotation;
};

/// Blinks faster and faster for two seconds, then goes off on its carrier. Child 0 is the dark lamp, child 1 the lit.
class RoofTurretStickyMineScript : public StickyProjectileScript {
public:
    enum class States { Flying, Stuck };

    States state = States::Flying;
    float explosionDelay = 2;  // seconds

    void GetStuck(Ref<SceneObject> target, Vec3 hitNormal);

private:
    void InitializeSpecific() override;
    void Step() override;
    void Blink();

    Ref<SceneObject> glowOn;
};

/// Shoves the body that it sticks in with a dying thrust, then explodes. Child 0 is its glow. It is tuned by the shared
/// data's "Projectiles"/"CargoRocket", and raises no OnProjectileDestroyed.
class CargoRocketScript : public StickyProjectileScript {
public:
    enum class States { Flying, Cargo };

    States state = States::Flying;

    void AttachTo(Ref<SceneObject> target, Vec3 hitNormal);
    using ProjectileScript::DestroyProjectile;
    void DestroyProjectile(bool disperseEffect) override;

private:
    void InitializeSpecific() override;
    void Step() override;
    void Thrust();

    Ref<RigidBody> targetRb;
    Ref<SceneObject> burst;
    float burstPower = 0;  // newton seconds per frame
    float burstDecay = 1;  // per frame
    float burstLife = 0;   // seconds left
};

}  // namespace palisk
