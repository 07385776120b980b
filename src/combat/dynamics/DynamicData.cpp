/*
 * Keeps the health of a scenery record, gives its object a collider and body, and resolves the
 * template names of its reactions. Health changes pass through StoreHealth, which keeps the
 * fraction in step, so DynamicData::Initialize must run first to fix the full value it divides by.
 * The physics part works on the object taken from the script in its own Initialize.
 */
#include "combat/dynamics/DynamicData.h"

#include "combat/RecordTable.h"
#include "combat/dynamics/Dynamics.h"
#include "engine/physics/Physics.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/game/Game.h"

namespace palisk {

namespace {

std::string ReactionTemplate(std::string name) { return name == "None" ? name : TemplateName(std::move(name)); }

Ref<Collider> ColliderFor(SceneObject& object, const DynamicPhysicsData& physics) {
    using enum DynamicPhysicsData::ColliderTypes;
    if (physics.colliderType == Box) return object.GetOrAddComponent<BoxCollider>();
    if (physics.colliderType == Sphere) return object.GetOrAddComponent<SphereCollider>();
    if (physics.colliderType == Capsule) return object.GetOrAddComponent<CapsuleCollider>();
    const auto triangles = object.GetOrAddComponent<MeshCollider>();
    triangles->SetConvex(physics.type != DynamicPhysicsData::Types::Static);
    return triangles;
}

}  // namespace

void DynamicPhysicsData::Initialize(const DynamicScript& dynamicScript) {
    transform = dynamicScript.Object();
    // Must precede Setup, which reads the type: on this platform a Dynamic body starts frozen
    // until it is bumped.
    if (type == Types::Dynamic && Game::platform.IsWebPlayer()) type = Types::StaticDynamic;
    Setup();
}

void DynamicPhysicsData::Setup() {
    collider = ColliderFor(*transform, *this);
    if (!collider->material) collider->material = Dynamics::GetPhysicsMaterial(material);

    rigidBody = transform->GetOrAddComponent<RigidBody>();
    const float measured = autoCalculateMass ? ObjectExtensions::CalculateMass(transform) : 0;
    // A measurement of 0 falls back to the record's mass, 100 by default.
    rigidBody->SetMass(measured > 0 ? measured : mass);
    rigidBody->SetKinematic(type == Types::Static);
    // Such a body is not kinematic, only held by constraints, so lifting them is enough to let it
    // move.
    if (type == Types::StaticDynamic) rigidBody->SetConstraints(Freeze::All);
}

DynamicCollisionData::DynamicCollisionData(CollisionEffects kind, std::string prefab, float seconds)
    : effect(kind), effectPrefab(ReactionTemplate(std::move(prefab))), delay(seconds) {}

DynamicDeathData::DynamicDeathData(DeathEffects kind, std::string prefab) : effect(kind) {
    prefab = ReactionTemplate(std::move(prefab));
    // Only the field belonging to the kind is filled; None and Collapse leave all four empty.
    if (kind == DeathEffects::Custom) customPrefab = prefab;
    if (kind == DeathEffects::Effect) effectPrefab = prefab;
    if (kind == DeathEffects::Explosion) explosionPrefab = prefab;
    if (kind == DeathEffects::Debris || kind == DeathEffects::DebrisSimple) debrisPrefab = prefab;
}

std::string DynamicDeathData::GetPath() const {
    switch (effect) {
        case DeathEffects::Custom: return "Dynamics/Custom/";
        case DeathEffects::Effect: return "Dynamics/Effects/";
        case DeathEffects::Explosion: return "Dynamics/Explosions/";
        case DeathEffects::Debris:
        case DeathEffects::DebrisSimple: return "Dynamics/Debris/";
        default: return "";
    }
}

void DynamicData::Initialize() {
    sourceHealth = health;
    StoreHealth(health);
}

bool DynamicData::DamageAllowed(DamageKind damageType) const {
    // Without All, both sides must agree on being area damage: a Direct record refuses AreaDamage
    // (false == true) and takes the other kinds (false == false).
    return allowedDamageType == DamageTypes::All ||
           (allowedDamageType == DamageTypes::AreaDamage) == (damageType == DamageKind::AreaDamage);
}

bool DynamicData::SetHealth(const DamageData& damageData) {
    if (!hasHealth || !DamageAllowed(damageData.type)) return false;
    // Clamping makes the exact test for 0 valid: 20 health less 30 damage is stored as 0, not -10.
    StoreHealth(std::max(0.0f, health - damageData.damage));
    return health == 0;
}

void DynamicData::ResetHealth(bool revive) {
    if (revive || health != 0) StoreHealth(sourceHealth);
}

void DynamicData::StoreHealth(float left) {
    health = left;
    // A fraction, not a percentage: 15 left of 20 gives 0.75. Without a full health it is 0, which
    // avoids dividing by zero.
    healthPercentage = sourceHealth > 0 ? health / sourceHealth : 0;
}

}  // namespace palisk
