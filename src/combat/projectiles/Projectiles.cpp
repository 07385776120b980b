/*
 * Turns a named record into a live shot. GetData copies the record and fills in the aim, and
 * Create checks it, finds the behaviour's class, draws an object from the pool and hands over the
 * record. The manager holds the record table and the list that shots join in Initialize and leave
 * in ReturnToPool.
 */
#include "combat/projectiles/Projectiles.h"

#include "combat/RecordTable.h"
#include "framework/database/GameDataBase.h"
#include "framework/extensions/Vector3Extensions.h"
#include "framework/resources/Pools.h"

namespace palisk {

REGISTER_CLASS(ProjectilesData, GameDataObject, projectiles);
REGISTER_MANAGER(Projectiles);
REGISTER_DATA_LIST(ProjectileData, projectileData);

void Projectiles::OnManagerCreate() {
    // ProjectileScript::Initialize and MineScript::Lay put their objects on this layer, so the
    // manager has to exist before either runs.
    layer = Layers::Named("Projectiles");
    data = LoadRecordTable("ProjectilesData", &ProjectilesData::projectiles);
}

void Projectiles::Reset() {
    if (Initialized()) ParentObject()->DestroyNow();
}

void Projectiles::DeRegister(Ref<ProjectileScript> projectile) {
    // Asks Instance(), which may be empty, so a shot that ends after the manager has gone is
    // simply ignored. A shot that was never listed erases nothing.
    if (Instance()) std::erase(Instance()->AllProjectiles, projectile);
}

ProjectileData Projectiles::GetData(std::string_view type, Vec3 position, Vec3 direction, const HitData& hitData,
                                    Ref<SceneObject> target, Ref<SceneObject> sender) {
    ProjectileData shot = GetData<ProjectileData>(type);
    shot.startPosition = position;
    // Without a hit, a speed of 100 and a life of 3 put the end point 300 metres ahead.
    shot.endPosition = hitData.result ? hitData.position : position + direction * (shot.speed * shot.lifeTime);
    shot.direction = direction;
    // The sources keep the starting values, from which UpdateRecord works out the falling share
    // and strength.
    shot.sourceStrength = shot.strength;
    shot.sourceLifeTime = shot.lifeTime;
    shot.target = target ? target : hitData.sceneObject;
    shot.sender = sender;
    return shot;
}

Ref<ProjectileScript> Projectiles::Create(std::string_view type, Vec3 position, Vec3 direction, const HitData& hitData,
                                          Ref<SceneObject> target, Ref<SceneObject> sender) {
    return Create(GetData(type, position, direction, hitData, target, sender));
}

Ref<ProjectileScript> Projectiles::Create(ProjectileData shot) {
    const auto refuse = [&](std::string_view reason) {
        Debug::LogError("[Projectiles] Create(). {}. Name was {}", reason, shot.name);
        return nullptr;
    };
    // One sum tests everything, since a NaN or an infinity in any term cannot be cancelled back to
    // a finite number.
    if (!IsFinite(shot.startPosition + shot.endPosition + shot.direction * shot.speed))
        return refuse("The shot is not finite");
    // A script of "None" with the prefab "Missile" gives "MissileScript".
    const std::string className = (IsNamed(shot.script) ? shot.script : shot.prefab) + "Script";
    const Type* type = FindClass(className);
    // Checked before the pool is asked, so a refusal here leaves no object taken out.
    if (!type || !type->create || !type->IsA(TypeOf<ProjectileScript>())) return refuse("No such script: " + className);
    const Ref<SceneObject> object = Pools::GetObjectFromPool("Projectiles/", shot.prefab + "_Prefab", true);
    if (!object) return refuse("No such template: " + shot.prefab);

    object->SetParent(Ensure().Object());
    const auto projectile = object->AddComponent(className).As<ProjectileScript>();
    projectile->Initialize(std::move(shot));
    return projectile;
}

HitData Projectiles::RayCastHitToHitData(const RayHit& rayCastHit) {
    HitData hit;
    hit.Update(rayCastHit);
    return hit;
}

HitData Projectiles::CollisionToHitData(const Contact& collision) {
    // Needs at least one contact point, and uses only the first.
    HitData hit = HitData::At(collision.points[0].point, collision.object);
    hit.result = true;
    hit.normal = collision.points[0].normal;
    hit.distance = 0;
    hit.EvaluateMaterialType();
    return hit;
}

Vec3 Projectiles::CalculateBallisticVelocity(Vec3 endPosition, Ref<SceneObject> source, float angle) {
    // Landing d metres away and h metres lower takes a level speed u with  h + d tan(angle) = g d² / (2 u²).
    const Vec3 way = endPosition - source->Position();
    const Vec3 level = Vector3Extensions::Flatten(way);
    const float distance = Length(level), slope = std::tan(angle * kDegToRad);
    // The floor of 1 keeps the root real and the divisor above zero when the point lies on or
    // above the line of elevation.
    const float drop = std::max(1.0f, distance * slope - way.y);
    // For 20 metres on the level at 45 degrees and a gravity of 9.81, the drop is 20 and the level
    // speed 20 * sqrt(9.81 / 40), about 9.9, with as much again upwards.
    const float levelSpeed = distance * std::sqrt(Length(Physics::Gravity()) / (2 * drop));
    return (Normalized(level) + kUp * slope) * levelSpeed;
}

}  // namespace palisk
