#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace palisk {

/// An entry of the shared text's set "Turrets" and, once copied, one deployed turret.
struct TurretData {
    static constexpr float kImmune = -1;  // as a `health`

    std::string templateName = "None";  // the entry's "template": in "Turrets/", without its "_Prefab"
    std::string script = "None";        // the class without its "Script"; "None" takes the entry's name
    Ref<SceneObject> sender;
    Ref<SceneObject> target;
    Vec3 startPosition;
    Vec3 endPosition;  // the ground under it
    Vec3 position;
    Vec3 direction;  // its up axis
    float health = 100;
    float sourceHealth = 0;
    float searchRange = 10;    // metres
    float targetSpeed = 0.1f;  // share of the turn to its target done each frame
    float charge = 10;         // ticks to spin up in data; once deployed, the seconds of spin reached
    float sourceCharge = 0;    // seconds
    float rof = 0;             // ticks between shots in data; once deployed, seconds to the next shot
    float sourceRof = 0;
    int ammo = 100;
    int sourceAmmo = 0;
    float lifeTimeAfterCollision = 1;  // seconds
    float lifeTime = -1;
    float sourceLifeTime = 0;
    float lifePercentage = 1;
    std::string sound = "None";
    std::string projectile = "None";
    std::string lightFlash = "None";
    float damage = 0;  // only logged: a laser's beam has a fixed strength
};
REFLECT(TurretData, script, health, searchRange, targetSpeed, charge, rof, ammo, lifeTimeAfterCollision, lifeTime,
        lifePercentage, sound, projectile, lightFlash, damage);

}  // namespace palisk
