/*
 * Resolves a shot as soon as it is initialized: damage goes to the record's target, and the object
 * is stretched into a streak at the end position. The steps afterwards only shorten that streak
 * and destroy it at the minimum length. The bullet streak also casts a ray to find the surface for
 * its impact and explosion.
 */
#include "combat/projectiles/kinds/Tracers.h"

#include "combat/damage/Damage.h"
#include "combat/effects/Impacts.h"
#include "combat/projectiles/Projectiles.h"

namespace palisk {

REGISTER_CLASS(BulletStreakScript, ProjectileScript);
REGISTER_CLASS(RoofTurretFlakShellScript, ProjectileScript);

namespace {
constexpr float kMissLength = 100;  // metres
constexpr float kShortest = 0.001f;
constexpr float kShrinkPerFrame = 0.25f;
}  // namespace

void TracerScript::Initialize(ProjectileData projectileData) {
    data = std::move(projectileData);
    // Without a target the streak runs 100 m along the aim; with one, the record's own end
    // position stands.
    if (!data.target) data.endPosition = data.startPosition + data.direction * kMissLength;
    length = Distance(data.startPosition, data.endPosition);
    Object()->SetLayer(Projectiles::layer);
    Object()->SetPose(data.endPosition, LookRotation(data.direction));
    Object()->SetLocalScale({1, 1, length});
    Damage::Object(data.sender, data.target, data.damage, DamageKind::Unknown);
}

void TracerScript::Shrink(float factor) {
    length = std::max(kShortest, length * factor);
    Object()->SetLocalScale({1, 1, length});
    // The exact comparison works because max returns kShortest itself once the length would fall
    // below it.
    if (length == kShortest) DestroyProjectile();
}

void BulletStreakScript::Initialize(ProjectileData projectileData) {
    TracerScript::Initialize(std::move(projectileData));
    // The extra metre lets the ray reach a surface that lies right at the end position.
    rayCastHit = Physics::Raycast(Ray(data.startPosition, data.direction), length + 1, layerMask);
    if (!rayCastHit) return;
    hitData = Projectiles::RayCastHitToHitData(rayCastHit);
    Impacts::Create(ToString(hitData.materialType) + "BulletImpact", hitData);
    Explode();
}

// The exponent follows the time scale: at 1 a quarter remains, at 0.5 a half, and at 0 the streak
// stands still.
void BulletStreakScript::Step() { Shrink(std::pow(kShrinkPerFrame, Time::Scale())); }

void RoofTurretFlakShellScript::Initialize(ProjectileData projectileData) {
    TracerScript::Initialize(std::move(projectileData));
    // Must follow the base call, which turns the object along the shot.
    Object()->LookAt(data.startPosition + data.direction * 10.0f);
}

// Ignores the time scale: 100 m becomes 25, then 6.25, and is gone after nine steps.
void RoofTurretFlakShellScript::Step() { Shrink(kShrinkPerFrame); }

}  // namespace palisk
