// The kinds that physics moves. A contact only tags one; its next step processes the hit.
// They get their body and colliders here, so their templates must carry none (the mortar's may).
#pragma once

#include "camera_audio/audio/Audio.h"
#include "combat/projectiles/ProjectileScript.h"

namespace palisk {

class PhysicalProjectileScript : public ProjectileScript, public IContactListener, public ITriggerListener {
public:
    void OnContactBegin(const Contact& contact) override { Touch(contact.object, contact.points[0].point); }
    void OnTriggerEnter(Ref<Collider> other) override;

    using ProjectileScript::DestroyProjectile;
    void DestroyProjectile(bool disperseEffect) override;

protected:
    /// Whether touching this object sets it off. By default: one that itself is damageable, the sender aside.
    virtual bool GoesOffOn(Ref<SceneObject> other) const;

    void AddBody(float mass);
    /// The convex hull of its own mesh.
    Ref<Collider> AddHull(std::string_view physicsMaterial);
    void AddTrigger(float radius);
    void PrepareBump();
    void PlayBump() const;

    Ref<RigidBody> rigidBody;
    Vec3 previousPosition;

private:
    void Touch(Ref<SceneObject> other, Vec3 point);

    Audio::SFX3D bump;
};

/// Thrown hard and a little upwards; bounces until it meets something damageable. Child 0 is what is seen.
class GrenadeScript : public PhysicalProjectileScript {
    void InitializeSpecific() override;
    void Step() override;
    void OnContactBegin(const Contact& contact) override;
    bool GoesOffOn(Ref<SceneObject> other) const override;
};

/// Lobbed onto the record's end position; bursts on anything, its sender too.
class MortarScript : public PhysicalProjectileScript {
    void InitializeSpecific() override;
    void Step() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(Ref<Collider>) override {}
    bool GoesOffOn(Ref<SceneObject>) const override { return true; }
};

/// Lies where it falls, and goes off when touched or when anything passes within 5 m above it. It has no trail.
class MineScript : public PhysicalProjectileScript {
public:
    void Initialize(ProjectileData projectileData) override { Lay(std::move(projectileData), 1); }

protected:
    void Lay(ProjectileData projectileData, float triggerRadius);

private:
    void Step() override;
};

/// A small mine that is tossed.
class CaltropScript : public MineScript {
public:
    void Initialize(ProjectileData projectileData) override;
};

/// Tossed up, spinning, along the world's x axis; rolls about until it meets something damageable. It leaves no mark
/// and raises no OnProjectileHit.
class BarrelScript : public PhysicalProjectileScript {
    void InitializeSpecific() override;
    void Step() override;
    void OnContactBegin(const Contact& contact) override;
    void OnTriggerEnter(Ref<Collider>) override {}
};

}  // namespace palisk
