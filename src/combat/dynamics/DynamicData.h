// What one kind of breakable or movable scenery is. In data, in the list `dynamics` of the dynamics table:
//
//     - name: FuelDrum
//       materialType: Metal
//       physicsData: {type: StaticDynamic, colliderType: Box}
//       health: 20
//       onCollision: [{effect: Damage}]
//       onDeath:
//         - {effect: Explosion, explosionPrefab: SceneryExplosion_Prefab}
//         - {effect: Debris, debrisPrefab: MetalDebris_Prefab}
#pragma once

#include "combat/damage/DamageData.h"
#include "combat/damage/HitData.h"
#include "controller/achievements/RewardData.h"

namespace palisk {

class Collider;
class DynamicScript;
class RigidBody;

enum class CollisionEffects { None, Effect, Damage, DelayedDie, Die };
REFLECT_ENUM(CollisionEffects, None, Effect, Damage, DelayedDie, Die);

enum class DeathEffects { None, Collapse, Custom, Effect, Explosion, Debris, DebrisSimple };
REFLECT_ENUM(DeathEffects, None, Collapse, Custom, Effect, Explosion, Debris, DebrisSimple);

struct DynamicPhysicsData {
    /// StaticDynamic stands frozen until something bumps into it.
    enum class Types { Static, Dynamic, StaticDynamic };
    enum class ColliderTypes { Mesh, Box, Sphere, Capsule };

    Types type = Types::Static;
    bool dynamic = false;
    bool staticDynamic = false;
    ColliderTypes colliderType = ColliderTypes::Mesh;
    bool isConvex = true;
    std::string material;           // a physics material
    bool autoCalculateMass = true;  // the diagonal of its mesh, when it has one
    float mass = 100;               // kilograms
    float restitution = 0.4f;
    float friction = 0.5f;

    Ref<SceneObject> transform;
    Ref<Collider> collider;
    Ref<RigidBody> rigidBody;

    void Initialize(const DynamicScript& dynamicScript);
    /// Gives the object its collider and body, keeping those it has.
    void Setup();
    void Reset() { Setup(); }
};
REFLECT_ENUM(DynamicPhysicsData::Types, Static, Dynamic, StaticDynamic);
REFLECT_ENUM(DynamicPhysicsData::ColliderTypes, Mesh, Box, Sphere, Capsule);
REFLECT(DynamicPhysicsData, type, dynamic, staticDynamic, colliderType, isConvex, material, autoCalculateMass, mass,
        restitution, friction);

struct DynamicCollisionData {
    CollisionEffects effect = CollisionEffects::None;
    std::string effectPrefab;
    float delay = 0.1f;  // seconds

    DynamicCollisionData() = default;
    DynamicCollisionData(CollisionEffects kind, std::string prefab = "None", float seconds = 0.1f);
};
REFLECT(DynamicCollisionData, effect, effectPrefab, delay);

struct DynamicDeathData {
    DeathEffects effect = DeathEffects::None;
    // In data these carry their "_Prefab".
    std::string effectPrefab;
    std::string debrisPrefab;
    std::string explosionPrefab;
    std::string customPrefab;

    DynamicDeathData() = default;
    DynamicDeathData(DeathEffects kind, std::string prefab = "None");

    /// The folder of this kind's templates.
    std::string GetPath() const;
};
REFLECT(DynamicDeathData, effect, effectPrefab, debrisPrefab, explosionPrefab, customPrefab);

struct DynamicData {
    enum class DamageTypes { All, Direct, AreaDamage };

    std::string name;
    std::string script = "DestructibleScript";
    MaterialTypes materialType = MaterialTypes::Default;
    DynamicPhysicsData physicsData;
    bool isBuilding = false;
    bool reParent = false;  // moves it under the dynamics manager
    bool hasHealth = true;
    float health = 100;
    float sourceHealth = 0;
    float healthPercentage = 0;
    DamageTypes allowedDamageType = DamageTypes::All;
    bool hasReward = false;
    RewardData rewardData;
    std::vector<DynamicCollisionData> onCollision;
    std::vector<DynamicDeathData> onDeath;
    std::string debris = "None";
    Vec3 boundsCenter;  // in the world: as of the set-up, or of the last target query that chose the object

    /// Takes the present health as the full one.
    void Initialize();
    bool DamageAllowed(DamageKind damageType) const;
    /// Takes the damage off; true when no health is left.
    bool SetHealth(const DamageData& damageData);
    /// Back to full health; for a dead object only with `revive`.
    void ResetHealth(bool revive);
    void Reset() { ResetHealth(true); }

private:
    void StoreHealth(float left);
};
REFLECT_ENUM(DynamicData::DamageTypes, All, Direct, AreaDamage);
REFLECT(DynamicData, name, script, materialType, physicsData, isBuilding, reParent, hasHealth, health, sourceHealth,
        healthPercentage, allowedDamageType, hasReward, rewardData, onCollision, onDeath, debris, boundsCenter);

}  // namespace palisk
