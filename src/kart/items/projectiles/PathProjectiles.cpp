/*
 * Moves a projectile along the road frame by frame and ends it on a hit or at the end of its life.
 * Step holds the order: the lane sets position and heading, the road sets height and slope, and
 * only then does the ray look ahead from the new `data.position`. A kart can be hit in two ways,
 * by that ray or by entering the trigger, and both ask CanPenalize first. The subclasses change
 * the pose, the decal and the settings, but not the order of the steps.
 */
#include "kart/items/projectiles/PathProjectiles.h"

#include "combat/RecordTable.h"
#include "combat/effects/Decals.h"
#include "combat/projectiles/Projectiles.h"
#include "framework/extensions/Vector3Extensions.h"
#include "framework/game/Game.h"
#include "framework/utils/Rays.h"
#include "kart/penalties/KartFeedback.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(RocketPathScript, ProjectileScript);
REGISTER_CLASS(FlowerFrisbeeScript, ProjectileScript);
REGISTER_CLASS(HomingBombScript, ProjectileScript);

namespace {
constexpr int kKartsAndWalls = Layers::Bit(VehicleLayers::kVehicles) | Layers::Bit(VehicleLayers::kWalls);
constexpr float kTurnShare = 0.7f;   // of the way to the path's heading, each frame
constexpr float kLaneShare = 0.2f;   // of the way back to its lane, each frame
constexpr float kProbeHeight = 3;    // metres
constexpr float kProbeLength = 100;  // metres
constexpr float kLookAhead = 0.1f;   // metres that a frame's ray overlaps the next
constexpr float kBankPerMetre = 4;   // of sideways travel in a frame
constexpr float kBankShare = 0.3f;
constexpr float kFullRoll = 55;     // degrees
constexpr float kFlowerTilt = -15;  // degrees
}  // namespace

void PathProjectileScript::Initialize(ProjectileData projectileData) {
    ProjectileScript::Initialize(std::move(projectileData));
    if (trail) trail->Rotate({-90, 0, 0});
    model = Object()->Child(0);
    shadowObject = Object()->Child(1);
    layerMask = kKartsAndWalls;
}

void PathProjectileScript::FollowLaneOf(Ref<VehicleScript> kart) {
    path = kart->race->path;
    closestSegment = kart->race->closestSegment;
    // Both offsets start equal, so the first Bank compares against the kart's real offset and sees
    // no sudden sideways jump.
    sourceOffset = currentOffset = kart->race->offset;
}

void PathProjectileScript::Step() {
    if (path) FollowPath();
    HugRoad();
    if (path) Bank();
    PoseModel(bank * kFullRoll);
    if (HitsSomething()) {
        hitData = Projectiles::RayCastHitToHitData(rayCastHit);
        // It moves to the point of impact before Decal, since the rocket and the bomb scorch below
        // the object's own position and not below the hit they are given.
        Object()->SetPosition(hitData.position);
        Impact(hitData);
        Decal(hitData);
        Damage(hitData);
        Explode(hitData);
        return DestroyProjectile();
    }
    Advance(data.direction);
    StartTrail();
    if (!Age()) return;
    // An empty hit is enough here: the rocket and the bomb do not read it, and the flower has
    // `scorches` off.
    if (scorches) Decal({});
    Damage();
    Explode();
    DestroyProjectile();
}

void PathProjectileScript::FollowPath() {
    const Vec3 position = Object()->Position();
    // The search is given the current segment's id, so `closestSegment` must already be set by
    // FollowLaneOf.
    closestSegment = path->GetNextSegment(closestSegment->id, position);
    closestPoint = MathUtils::ProjectPointOnLine(closestSegment->startPosition, closestSegment->forward, position);
    data.position = closestPoint + closestSegment->right * sourceOffset;
    // Each frame leaves 30% of the difference in heading, so after three frames 0.3 * 0.3 * 0.3,
    // or about 3%, remains.
    data.direction = Lerp(data.direction, closestSegment->forward, kTurnShare);
    if (!keepsToLane) return;
    // Its heading lags behind the path's, which alone would carry it metres wide in every bend.
    const Vec3 drift = Project(position - data.position, closestSegment->right);
    // Only the sideways part is corrected, so the speed along the path is untouched. A drift of 1
    // m shrinks to 0.8 m, then to 0.64 m.
    Object()->SetPosition(position - drift * kLaneShare);
}

void PathProjectileScript::HugRoad() {
    const RayHit road = Utils::GetRayCastBelow(data.position + kUp * kProbeHeight, kProbeLength, streetMask);
    if (!road) return;
    data.position = Vector3Extensions::SetY(Object()->Position(), road.point.y + yOffset);
    // The heading is laid flat on the road's plane and the normal serves as up, so the nose
    // follows slopes and cambers.
    Object()->SetPose(data.position, LookRotation(ProjectOnPlane(data.direction, road.normal), road.normal));
}

void PathProjectileScript::Bank() {
    const Vec3 toPath = closestPoint - Object()->Position();
    const Vec3 heading = Vector3Extensions::Flatten(Object()->Forward());
    const float side = MathUtils::LeftRight(heading, Normalized(toPath), Object()->Up()) > 0 ? -1.0f : 1.0f;
    const float previousOffset = std::exchange(currentOffset, Length(toPath) * side);
    // From a level start on the positive side, 0.1 m of sideways travel in a frame aims for 4 *
    // 0.1 = 0.4. The bank then goes 30% of the way, to 0.12, which Step turns into a roll of 6.6
    // degrees.
    bank = side * Lerp(bank, std::min(1.0f, kBankPerMetre * std::abs(currentOffset - previousOffset)), kBankShare);
}

void PathProjectileScript::PoseModel(float roll) { model->SetLocalEuler({0, 0, roll}); }

bool PathProjectileScript::HitsSomething() {
    // At 60 m/s and a frame of 0.02 s the ray is 60 * 0.02 + 0.1 = 1.3 m long, so nothing slips
    // between two frames' rays.
    if (!Probe(data.position + rayOffset, data.direction, data.speed * deltaTime + kLookAhead)) return false;
    // A kart that it may not penalise is left whole, and it runs on through it to the next.
    const Ref<VehicleScript> kart = hitObject->GetComponent<VehicleScript>();
    return !kart || CanPenalize(*kart);
}

void PathProjectileScript::OnKartEnter(Ref<VehicleScript> kart) {
    // `destroyed` keeps a second kart in the trigger, or one that comes after the ray's hit, from
    // setting it off again. The sender is passed over, as it may still be inside the trigger at
    // the launch.
    if (destroyed || kart->Object() == data.sender || !CanPenalize(*kart)) return;
    kart->AddPenalty(VehiclePenalties::FullStopFlip);
    if (cheers && data.sender) KartFeedback::TriggerDriver(data.sender->GetComponent<VehicleScript>(), "Yeah");

    HitData hit = HitData::At(kart->Object()->Position(), kart->Object());
    hit.result = true;
    Impact(hit);
    Decal(hit);
    Damage(hit);
    Explode(HitData::At(hit.position));
    DestroyProjectile();
}

void PathProjectileScript::ScorchBelow(Vec3 point) const {
    if (!IsNamed(data.decal)) return;
    const RayHit road = Utils::GetRayCastBelow(point, kProbeLength, streetMask);
    if (road) Decals::Create(data.decal, Projectiles::RayCastHitToHitData(road));
}

void FlowerFrisbeeScript::PoseModel(float roll) {
    rotation = Repeat(rotation + rotateSpeed * deltaTime, 360);
    // The spin is applied first and the tilt after it, so the flower turns about its own leaning
    // axis. The other way round, the lean itself would circle.
    model->SetLocalRotation(Euler(kFlowerTilt, 0, roll) * Euler(0, rotation, 0));
    shadowObject->Rotate({0, 0, rotation});
}

void HomingBombScript::Initialize(ProjectileData projectileData) {
    PathProjectileScript::Initialize(std::move(projectileData));
    if (Game::platform.isMobile) data.decal = "None";
    yOffset = 0;
    // With `yOffset` at 0 and the street added to the mask below, a ray from the position itself
    // would start on the road surface, so its start is raised.
    rayOffset = Vec3(0.35f);
    keepsToLane = false;
    layerMask |= streetMask | Layers::Mask({"Dynamics"});
    bombFuse = Audio::PlaySFX3D("Effects/BombFuse", model, 0.7f, -1, 15, 75);
}

bool HomingBombScript::CanPenalize(const VehicleScript& kart) const { return !kart.HasActiveItem(ItemTypes::Shield); }

void HomingBombScript::DestroyProjectile(bool disperseEffect) {
    ProjectileScript::DestroyProjectile(disperseEffect);
    bombFuse.Destroy();
}

}  // namespace palisk
