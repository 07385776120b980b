/*
 * Carries one shot from launch to its return to the pool. Each unpaused frame runs Step, which
 * looks for a hit along the coming travel, moves, and then ages the record. A hit goes through
 * ProcessHit and the end of its life through Expire; both reach Damage, which sets `destroyed`,
 * and then DestroyProjectile. The steps share `data`, `deltaTime` and the latest ray and hit, so a
 * kind that replaces Step has to keep the probe before the move.
 */
#include "combat/projectiles/ProjectileScript.h"

#include "combat/RecordTable.h"
#include "combat/damage/Damage.h"
#include "combat/effects/Decals.h"
#include "combat/effects/Effects.h"
#include "combat/effects/Explosions.h"
#include "combat/effects/Impacts.h"
#include "combat/effects/ParticleHelpers.h"
#include "combat/projectiles/Projectiles.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/RibbonTrail.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/game/Game.h"
#include "framework/resources/Pools.h"
#include "framework/utils/ObjectSearch.h"
#include "framework/utils/Rays.h"

namespace palisk {

REGISTER_CLASS(ProjectileScript, Component);

namespace {
constexpr float kLookAhead = 0.1f;      // metres that a frame's ray overlaps the next
constexpr float kExplosionLift = 0.1f;  // metres off the surface
// Narrower than kHitMask: scenery and roads only, so a shot that follows the ground does not climb
// over vehicles or dynamic objects.
constexpr int kGroundMask = Layers::Bit(0) | Layers::Bit(16);
}  // namespace

void ProjectileScript::Initialize(ProjectileData projectileData) {
    data = std::move(projectileData);
    data.position = data.startPosition;
    Object()->SetPose(data.startPosition, LookRotation(data.direction));
    Object()->SetLayer(Projectiles::layer);
    if (IsNamed(data.trail)) AttachTrail();
    // Runs after the pose, layer and trail are set, because kinds turn the object or read its
    // position and heading from here.
    InitializeSpecific();
    Projectiles::Register(this);
}

void ProjectileScript::AttachTrail() {
    glow = Utils::FindChildByNameContains(Object(), "Glow");
    trailDummy = Utils::FindChildByNameContains(Object(), "Trail_Dummy");
    trail = Pools::GetObjectFromPool("Effects/Projectiles/", data.trail + "_Prefab", true);
    if (!trail) return;
    // Prefers the trail dummy, then the glow, then the projectile itself as the parent.
    TransformExtensions::ResetToParent(trail, trailDummy ? trailDummy : glow ? glow : Object());
    if (trail->GetComponentInChildren<ParticleSystem>(Search::All)) {
        trailType = TrailType::Particles;
        // Stays off until StartTrail, which FinishStep calls after the first move.
        ObjectExtensions::SetEmissionInChildren(trail, false);
    } else if (trail->GetComponentInChildren<RibbonTrail>(Search::All)) {
        trailType = TrailType::TrailRenderer;
    }
    ObjectExtensions::ResetTrailInChildren(trail);
    trailAvailable = true;
}

void ProjectileScript::OnFrame() {
    // Skips the whole step, so a pause also stops the countdown of its life.
    if (Game::state.paused) return;
    deltaTime = Time::Delta();
    Step();
}

void ProjectileScript::Step() {
    if (HitAhead(data.direction)) return;
    Advance(data.direction);
    FinishStep();
}

bool ProjectileScript::Probe(Vec3 origin, Vec3 direction, float length) {
    ray = Ray(origin, direction);
    rayCastHit = Physics::Raycast(ray, length, layerMask);
    hitResult = bool(rayCastHit);
    // `rayCastHit` and `hitResult` are overwritten by every cast, but `hitObject` keeps its
    // earlier value when this returns false.
    if (!hitResult || rayCastHit.object == data.sender) return false;
    hitObject = rayCastHit.object;
    return true;
}

bool ProjectileScript::ProbeAhead(Vec3 direction) {
    // At 100 metres per second and a frame of 0.02 seconds the ray is 2.1 metres long for 2 metres
    // of travel, so successive rays leave no gap.
    if (!Probe(Object()->Position(), direction, data.speed * deltaTime + kLookAhead)) return false;
    hitData = Projectiles::RayCastHitToHitData(rayCastHit);
    Object()->SetPosition(rayCastHit.point);
    return true;
}

bool ProjectileScript::HitAhead(Vec3 direction) {
    if (ProbeAhead(direction)) ProcessHit(hitData);
    return destroyed;
}

void ProjectileScript::Advance(Vec3 direction) {
    Object()->SetPosition(Object()->Position() + direction * (data.speed * deltaTime));
}

void ProjectileScript::FollowGround() {
    const RayHit ground = Utils::GetRayCastBelow(Object()->Position(), Utils::kGroundRayLength, kGroundMask);
    if (!ground) return;
    const Vec3 level = ProjectOnPlane(Object()->Forward(), ground.normal);
    // A nose that points straight along the normal leaves nothing on the plane to look along, so
    // the rotation is kept.
    if (Normalized(level) != kZero) Object()->SetRotation(LookRotation(level, ground.normal));
}

void ProjectileScript::StartTrail() {
    // The exchange comes last in the test, so `trailActive` is set only when there is a trail to
    // switch on.
    if (trailAvailable && trail && !std::exchange(trailActive, true))
        ObjectExtensions::SetEmissionInChildren(trail, true);
}

void ProjectileScript::UpdateRecord() {
    data.position = Object()->Position();
    // With 1.5 of 3 seconds left the share is 0.5 and the strength half its source. An endless
    // shot launched with -1 in both fields gets -1 / -1 = 1 and keeps full strength.
    data.lifePercentage = data.sourceLifeTime != 0 ? data.lifeTime / data.sourceLifeTime : 0;
    data.strength = data.sourceStrength * data.lifePercentage;
}

bool ProjectileScript::Age() {
    // The record is updated before the countdown, so it shows the life as it stood at the start of
    // this step.
    UpdateRecord();
    if (data.lifeTime == ProjectileData::kEndless) return false;
    return Time::CountDown(data.lifeTime, deltaTime);
}

// Skips impact, decal and OnProjectileHit. A victim, when given, takes the direct damage.
void ProjectileScript::Expire(Ref<SceneObject> victim) {
    hitData = HitData::At(Object()->Position(), victim);
    Explode();
    Damage(hitData);
    DestroyProjectile();
}

void ProjectileScript::FinishStep() {
    StartTrail();
    if (Age()) Expire();
}

void ProjectileScript::ProcessHit(const RayHit& hit) { ProcessHit(Projectiles::RayCastHitToHitData(hit)); }

void ProjectileScript::ProcessHit(const HitData& hit) {
    Explode(hit);
    Impact(hit);
    Decal(hit);
    damageData = Damage(hit);
    OnProjectileHit(hit, damageData);
    DestroyProjectile();
}

void ProjectileScript::Explode(const HitData& hit) {
    if (IsNamed(data.explosion))
        Explosions::Create(data.explosion, hit.position + hit.normal * kExplosionLift, hit.normal);
}

void ProjectileScript::Impact(const HitData& hit) {
    if (IsNamed(data.impact)) Impacts::Create(data.impact, hit);
}

void ProjectileScript::Decal(const HitData& hit) {
    if (IsNamed(data.decal)) Decals::Create(data.decal, hit);
}

DamageData ProjectileScript::Damage(const HitData& hit) {
    destroyed = true;
    if (hit.sceneObject && data.damage > 0 && !std::ranges::count(exclude, hit.sceneObject)) {
        damageData = Damage::Object(data.sender, hit.sceneObject, data.damage, data.damageType);
    }
    // Added after the direct damage and before the area damage, so that the object hit is not hurt
    // twice by one shot.
    exclude.push_back(hit.sceneObject);
    if (IsNamed(data.areaDamage)) Damage::Area(hit.position, data.sender, data.areaDamage, exclude);
    return damageData;
}

void ProjectileScript::DestroyProjectile(bool) {
    ReturnToPool();
    OnProjectileDestroyed(this);
}

void ProjectileScript::ReturnToPool() {
    // Leaves the manager's list before the object goes back, so the list does not hold a pooled
    // object.
    Projectiles::DeRegister(this);
    // The exchange releases the trail only once. It has to leave the object here, or it would go
    // into the pool along with it.
    if (std::exchange(trailAvailable, false) && trail) {
        trail->SetActive(true);  // a kind may have hidden it, and a hidden trail would never find its way back
        if (trailType == TrailType::Particles) {
            ReleaseParticles(trail);
        } else {
            trail->SetParent(Effects::Parent());
            trail->AddComponent<DestroyOnTrailRendererDone>();
        }
    }
    // The key has to match the one Projectiles::Create drew with, so `data.prefab` must not change
    // during the flight.
    Pools::ReturnObjectToPool(data.prefab + "_Prefab", Object());
}

}  // namespace palisk
