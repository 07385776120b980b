/*
 * Rolls a bomb along a waypoint path and sets it off on what it meets. Each step first fits it to
 * the road and tilts its visible child, then looks ahead over the coming move, and only then
 * advances and ages it. A hit by that look and a touch by a kart both end in GoOff(). Without a
 * path or segment it keeps its direction and skips the road and the tilt.
 */
#include "kart/projectiles/HomingBombScript.h"

#include "combat/RecordTable.h"
#include "combat/effects/Decals.h"
#include "combat/projectiles/Projectiles.h"
#include "framework/game/Game.h"
#include "framework/utils/MathUtils.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/effects/VehicleCharacterData.h"

namespace palisk {

REGISTER_CLASS(HomingBombScript, ProjectileScript);

namespace {

constexpr int kStreetMask = Layers::Bit(VehicleLayers::kStreet);
constexpr int kFlightMask =  // loose scenery, karts, walls and the road
    Layers::Bit(9) | Layers::Bit(VehicleLayers::kVehicles) | Layers::Bit(VehicleLayers::kWalls) | kStreetMask;
constexpr float kRoadProbeLift = 3;  // metres
constexpr Vec3 kNose{0.35f, 0.35f, 0.35f};
constexpr float kFullBank = 55;  // degrees

RayHit RoadBelow(Vec3 point) { return Physics::Raycast(Ray(point, kDown), 100, kStreetMask); }

}  // namespace

void HomingBombScript::Initialize(ProjectileData projectileData) {
    ProjectileScript::Initialize(std::move(projectileData));
    // Comes after the base call, which takes the record over; the change is made to the member,
    // not to the argument.
    if (Game::platform.isMobile) data.decal = "None";
    bombObject = Object()->Child(0);
    bombFuse = Audio::PlaySFX3D("Effects/BombFuse", bombObject, 0.7f, -1, 15, 75);
    layerMask = kFlightMask;
}

void HomingBombScript::Step() {
    if (path && closestSegment) {
        FollowRoad();
        Bank();
    }
    // Looks as far as this frame will travel plus 0.1 m, so nothing thin is skipped: at 40 m/s and
    // 0.02 s that is 0.9 m.
    if (Probe(data.position + kNose, data.direction, data.speed * deltaTime + 0.1f)) {
        Object()->SetPosition(rayCastHit.point);
        return GoOff(Projectiles::RayCastHitToHitData(rayCastHit));
    }
    Advance(data.direction);
    StartTrail();
    if (!Age()) return;
    Decal(HitData());
    Expire();
}

void HomingBombScript::FollowRoad() {
    Vec3 position = Object()->Position();
    closestSegment = path->GetNextSegment(closestSegment->id, position);
    closestPoint = MathUtils::ProjectPointOnLine(closestSegment->startPosition, closestSegment->forward, position);
    data.position = closestPoint + closestSegment->right * sourceOffset;
    // Closes 70% of the gap each frame, whatever the frame time: of a full difference 0.3 is left
    // after one frame and 0.09 after two.
    data.direction = Lerp(data.direction, closestSegment->forward, 0.7f);

    // Probes under the lane point; the bomb keeps its own x and z and takes only height and tilt
    // from the road. The lift finds a road that rises above the point.
    const RayHit road = RoadBelow(data.position + kUp * kRoadProbeLift);
    if (!road) return;
    position.y = road.point.y + yOffset;
    Object()->SetPose(position, LookRotation(ProjectOnPlane(data.direction, road.normal), road.normal));
    data.position = position;
}

void HomingBombScript::Bank() {
    // Needs the closestPoint that FollowRoad() has just set.
    const Vec3 toPath = closestPoint - Object()->Position();
    const Vec3 heading(Object()->Forward().x, 0, Object()->Forward().z);
    const float side = MathUtils::LeftRight(heading, Normalized(toPath), Object()->Up()) > 0 ? -1 : 1;
    currentOffset = side * Length(toPath);
    const float drift = std::abs(currentOffset - std::exchange(previousOffset, currentOffset));
    // A sideways change of 0.25 m or more in a frame counts as full drift. From level, with side
    // 1, that gives a bank of 0.3, which is a roll of 16.5 degrees.
    bank = side * Lerp(bank, std::min(1.0f, drift * 4), 0.3f);
    bombObject->SetRotation(Object()->Rotation() * Euler(0, 0, bank * kFullBank));
}

void HomingBombScript::GoOff(HitData hit) {
    // Destruction comes last because the decal is placed from the object's position.
    Impact(hit);
    Decal(hit);
    Damage(hit);
    Explode(hit);
    DestroyProjectile();
}

bool HomingBombScript::CanPenalize(Ref<VehicleScript> kart) { return !kart->HasActiveItem(ItemTypes::Shield); }

void HomingBombScript::OnTriggerEnter(Ref<Collider> other) {
    const Ref<VehicleScript> kart = other ? other->GetComponent<VehicleScript>() : nullptr;
    // The destroyed check stops a second kart, touched after the bomb went off, from being flipped
    // too.
    if (destroyed || !kart || !CanPenalize(kart)) return;
    if (std::ranges::count(excludeVehicles, kart) || std::ranges::count(penalizedVehicles, kart)) return;

    kart->AddPenalty(VehiclePenalties::FullStopFlip);
    penalizedVehicles.push_back(kart);
    const Ref<VehicleScript> thrower = data.sender ? data.sender->GetComponent<VehicleScript>() : nullptr;
    if (thrower && thrower->characterData) thrower->characterData->SetTrigger("Yeah");

    HitData hit = HitData::At(kart->Object()->Position(), kart->Object());
    hit.result = true;
    GoOff(hit);
}

void HomingBombScript::OnTriggerExit(Ref<Collider> other) {
    // A kart that has left the trigger may be penalized again on its next touch.
    if (other) std::erase(penalizedVehicles, other->GetComponent<VehicleScript>());
}

void HomingBombScript::Decal(const HitData&) {
    if (!IsNamed(data.decal)) return;
    if (const RayHit road = RoadBelow(Object()->Position() + kOne)) {
        Decals::Create(data.decal, Projectiles::RayCastHitToHitData(road));
    }
}

void HomingBombScript::DestroyProjectile(bool disperseEffect) {
    ProjectileScript::DestroyProjectile(disperseEffect);
    bombFuse.Destroy();
}

}  // namespace palisk
