// Base of every projectile kind: a behaviour added to a pooled object for one shot. As it stands it flies straight,
// testing each frame's whole path with one ray, and ends at the first thing that is not its sender.
//
// A kind overrides single steps and registers itself as kind + "Script". The shooter may still change `data` and
// `exclude` and subscribe after Projectiles::Create has returned.
#pragma once

#include "combat/damage/HitData.h"
#include "combat/projectiles/ProjectileData.h"
#include "engine/physics/Physics.h"

namespace palisk {

class ProjectileScript : public Component {
public:
    enum class TrailType { Unknown, Particles, TrailRenderer };

    /// Layers 0, 9, 12 and 16: scenery, dynamic objects, vehicles and roads.
    static constexpr int kHitMask = 70145;

    ProjectileData data;
    bool destroyed = false;  // set by the damage step
    bool taggedForDestruction = false;
    int layerMask = kHitMask;
    /// Takes no damage from this shot, direct or by area.
    std::vector<Ref<SceneObject>> exclude;

    /// After the damage of a hit; not when its life runs out. The record is empty when nothing was damaged.
    Event<const HitData&, const DamageData&> OnProjectileHit;
    /// After it has gone back to its pool; the behaviour lasts until the end of the frame.
    Event<Ref<ProjectileScript>> OnProjectileDestroyed;

    /// Places it, attaches its trail, runs InitializeSpecific and registers it.
    virtual void Initialize(ProjectileData projectileData);

    /// Explosion, impact, decal, damage, OnProjectileHit, and back to the pool.
    void ProcessHit(const HitData& hit);
    void ProcessHit(const RayHit& hit);

    virtual void Impact(const HitData& hit);
    virtual void Decal(const HitData& hit);

    // A kind that overrides one form of these needs `using ProjectileScript::Damage;` (or Explode, or
    // DestroyProjectile) to keep seeing the others.

    /// Direct damage to the hit object, then area damage to everything else. It does not end the projectile.
    virtual DamageData Damage(const HitData& hit);
    DamageData Damage(Vec3 position, Ref<SceneObject> target) { return Damage(HitData::At(position, target)); }
    DamageData Damage() { return Damage(HitData::At(Object()->Position())); }

    virtual void Explode(const HitData& hit);
    void Explode() { Explode(HitData::At(Object()->Position())); }

    /// Leaves the trail to fade and returns the object to its pool.
    virtual void DestroyProjectile(bool disperseEffect);
    void DestroyProjectile() { DestroyProjectile(false); }

protected:
    virtual void InitializeSpecific() {}
    /// One frame of play; never called in a pause. `deltaTime` is set.
    virtual void Step();

    // The parts from which a Step is made.

    /// Casts against `layerMask` into `rayCastHit`. True, with `hitObject` set, for a hit on anything but the sender.
    bool Probe(Vec3 origin, Vec3 direction, float length);
    /// Probes this frame's travel from where it is; on a hit it moves there and fills `hitData`.
    bool ProbeAhead(Vec3 direction);
    /// The same, and processes the hit. True when the projectile has ended.
    bool HitAhead(Vec3 direction);
    /// This frame's travel.
    void Advance(Vec3 direction);
    /// Lays its nose level with the ground below, keeping its height.
    void FollowGround();
    /// Switches the trail's emission on, once.
    void StartTrail();
    /// Brings the record's position, life share and strength up to date.
    void UpdateRecord();
    /// UpdateRecord, then counts the life down. True when it has run out.
    bool Age();
    /// Explosion and area damage where it is, and back to the pool.
    void Expire(Ref<SceneObject> victim = {});
    /// How most steps end: StartTrail, Age, and Expire when it is time.
    void FinishStep();

    /// The part of DestroyProjectile that comes before its event.
    void ReturnToPool();

    Ref<SceneObject> glow;        // the first object below whose name contains "Glow"; only with a trail
    Ref<SceneObject> trailDummy;  // ... "Trail_Dummy"
    Ref<SceneObject> trail;
    bool trailAvailable = false;
    bool trailActive = false;
    TrailType trailType = TrailType::Unknown;

    HitData hitData;
    Ray ray;
    RayHit rayCastHit;
    bool hitResult = false;
    Ref<SceneObject> hitObject;
    DamageData damageData;
    float deltaTime = 0;

private:
    void OnFrame() final;
    void AttachTrail();
};

}  // namespace palisk
