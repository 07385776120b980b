/*
 * Turns the use of a launched item into a projectile. The path rocket, the homing bomb and the
 * flower start along the track and are then told to follow their kart's lane; the plain rocket
 * flies off along the kart's nose. Aimed items first call FindTarget, whose answer becomes the hit
 * that the projectile is given. That call also records its victim for the next one, so it should
 * run once for each throw.
 */
#include "kart/items/kinds/LaunchedItems.h"

#include "combat/projectiles/Projectiles.h"
#include "framework/extensions/Vector3Extensions.h"
#include "kart/items/projectiles/PathProjectiles.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(RocketItemScript, ItemScript);
REGISTER_CLASS(HomingBombItemScript, ItemScript);
REGISTER_CLASS(FlowerItemScript, ItemScript);
REGISTER_CLASS(WaterDropItemScript, ItemScript);
REGISTER_CLASS(WaterBalloonItemScript, ItemScript);

namespace {

constexpr Vec3 kLaunchOffset{0, 0.2f, 0};
constexpr Vec3 kThrowOffset{0, 1, 0};
constexpr float kLeadTime = 1.5f;       // seconds for which a target's way is predicted
constexpr float kThrowSpeed = 50;       // metres per second
constexpr float kShortestThrow = 0.1f;  // seconds
constexpr float kLongestThrow = 1;      // seconds

Ref<ProjectileScript> Launch(const VehicleScript& kart, std::string_view record, Vec3 direction, const HitData& aim) {
    return Projectiles::Create(record, kart.Object()->Position() + kLaunchOffset, direction, aim, {}, kart.Object());
}

// The direction is that of the track segment closest to the kart, not of the kart's nose, so a
// kart that has spun round still sends its shot down the road. The cast leaves nothing for a shot
// that is no path projectile, hence the check.
void LaunchDownTrack(Ref<VehicleScript> kart, std::string_view record, const HitData& aim = {}) {
    const auto shot = Launch(*kart, record, kart->race->closestSegment->forward, aim).As<PathProjectileScript>();
    if (shot) shot->FollowLaneOf(kart);
}

}  // namespace

void RocketItemScript::Act() {
    PlayNearby("Effects/RocketFire", Object(), 0.7f);
    if (rocketType == RocketTypes::ByPath) return LaunchDownTrack(vehicleScript, "RocketPath");
    Launch(*vehicleScript, "Rocket", Object()->Forward(), {});
}

void HomingBombItemScript::Act() { LaunchDownTrack(vehicleScript, "HomingBomb"); }

void FlowerItemScript::Act() { LaunchDownTrack(vehicleScript, "FlowerFrisbee", FindTarget().AsHit()); }

// Marks the aim as a valid hit even when there is no target, so a blind throw still carries a
// position to fly to.
HitData AimedItemScript::TargetData::AsHit() const {
    HitData hit = HitData::At(position, target);
    hit.result = true;
    return hit;
}

// Keeps the nearest active kart within maxRange and inside the cone of minDot, shrinking
// bestDistance with each better find. The result is remembered even when empty: with a single kart
// ahead, the first throw picks it, the second skips it and aims blind, and the third may pick it
// again.
AimedItemScript::TargetData AimedItemScript::FindTarget() {
    Ref<VehicleScript> best;
    float bestDistance = maxRange;
    if (vehicleScript->race->position > 1) {
        for (const Ref<VehicleScript>& other : Vehicles::AllVehicles()) {
            if (other == vehicleScript || other == lastTargetVehicle || !other->Object()->IsActive()) continue;
            const Vec3 way = other->Object()->Position() - Object()->Position();
            // Flattening keeps a difference in height from narrowing the cone on slopes, while the
            // range check uses the full distance. The default of 0.8 allows about 37 degrees to
            // either side.
            const bool ahead = Dot(Normalized(Vector3Extensions::Flatten(way)), Object()->Forward()) > minDot;
            if (!ahead || Length(way) > bestDistance) continue;
            best = other;
            bestDistance = Length(way);
        }
    }
    lastTargetVehicle = best;
    // A victim is aimed at where it should be in 1.5 seconds, not where it is now.
    if (best) return {best->race->EstimatedPositionOverXSeconds(kLeadTime), kZero, best->Object()};
    return {BlindAim(), vehicleScript->rigidBody->Velocity(), {}};
}

// Without a steer helper the aim is a point straight ahead at full range, 30 metres by default.
Vec3 AimedItemScript::BlindAim() const {
    const Ref<SceneObject> steerHelper = vehicleScript->controller->steerHelper;
    return steerHelper ? steerHelper->Position() : Object()->Position() + Object()->Forward() * maxRange;
}

void WaterDropItemScript::Act() {
    const TargetData aim = FindTarget();
    const Vec3 position = Object()->Position();
    const std::string record = ToString(itemData.type) + (aim.target ? "" : "Physics");
    const Vec3 direction = aim.target ? kUp : LobDirection();
    ProjectileData shot = Projectiles::GetData(record, position + kThrowOffset, direction, aim.AsHit(), {}, Object());
    shot.velocity = aim.velocity;
    if (aim.target) {
        shot.startPositionOffset = kThrowOffset;
        // The flight time follows from the distance: 20 metres take 0.4 seconds. At 3 metres the
        // result of 0.06 is raised to 0.1, and a predicted spot 60 metres off, beyond maxRange, is
        // cut from 1.2 to 1.
        const float seconds = Distance(position, aim.position) / kThrowSpeed;
        shot.UpdateLifeTimeAndHeight(Clamp(seconds, kShortestThrow, kLongestThrow));
    }
    Projectiles::Create(std::move(shot));
}

// A player chooses the distance through the controller's offset; the computer keeps the base aim.
// The choice follows isAI, which was settled when the item was handed out.
Vec3 WaterBalloonItemScript::BlindAim() const {
    if (isAI) return WaterDropItemScript::BlindAim();
    return Object()->Position() + Object()->Forward() * vehicleScript->controller->GetHelperForwardOffset();
}

}  // namespace palisk
