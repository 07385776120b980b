#pragma once

#include "combat/damage/DamageData.h"
#include "engine/core/Curve.h"

namespace palisk {

/// One kind of projectile and, once copied, one shot. A name of "None" switches its step off.
struct ProjectileData {
    static constexpr float kEndless = -1;  // as a `lifeTime`

    std::string name = "None";
    std::string prefab = "None";  // in "Projectiles/", without its "_Prefab"
    std::string script = "None";  // the behaviour's class without its "Script"; "None" takes `prefab`
    Ref<SceneObject> sender;      // never hit, though its children can be
    Ref<SceneObject> target;
    Vec3 startPosition;
    Vec3 endPosition;  // what was aimed at, else the end of its reach
    Vec3 position;
    Vec3 startPositionOffset;
    Vec3 endPositionOffset;
    float speed = 0;  // metres per second
    Vec3 direction;
    Vec3 velocity;
    float heightOffset = 5;  // metres: the height of a thrown arc
    DamageKind damageType = DamageKind::Unknown;
    float damage = 0;    // to what it hits directly
    float strength = 1;  // falls with its life
    float sourceStrength = 1;
    float lifeTime = 3;  // seconds left
    float sourceLifeTime = 3;
    float lifePercentage = 1;
    std::string sound = "None";
    std::string trail = "None";   // in "Effects/Projectiles/", without its "_Prefab"
    std::string impact = "None";  // for bullets, "Dynamic" goes by the material that is hit
    std::string decal = "None";
    std::string explosion = "None";
    std::string areaDamage = "None";
    Curve curve;  // the shape of a thrown arc

    /// A shorter throw is lower in proportion.
    void UpdateLifeTimeAndHeight(float newLifeTime) {
        if (lifeTime != 0) heightOffset *= newLifeTime / lifeTime;
        lifeTime = sourceLifeTime = newLifeTime;
    }
};
REFLECT(ProjectileData, name, prefab, script, sender, target, startPosition, endPosition, position, startPositionOffset,
        endPositionOffset, speed, direction, velocity, heightOffset, damageType, damage, strength, sourceStrength,
        lifeTime, sourceLifeTime, lifePercentage, sound, trail, impact, decal, explosion, areaDamage, curve);

}  // namespace palisk
