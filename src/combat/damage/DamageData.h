#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace palisk {

struct Contact;

/// Also known as Damage::Types.
enum class DamageKind { Unknown, Collision, AreaDamage, Projectile, Vehicle, Explosive };
REFLECT_ENUM(DamageKind, Unknown, Collision, AreaDamage, Projectile, Vehicle, Explosive);

/// Also known as Damage::Results.
enum class DamageResult { None, Destroyed, Kill, HeadShot };
REFLECT_ENUM(DamageResult, None, Destroyed, Kill, HeadShot);

/// One damage event. The victim may change it, and the shooter reads the outcome from it.
struct DamageData {
    std::string name = "Default";
    DamageKind type = DamageKind::Unknown;
    DamageResult result = DamageResult::None;  // written by the victim
    Ref<SceneObject> sender;
    Ref<SceneObject> target;  // the very object that was hit; its damageable may sit above it
    float damage = 0;
    bool destroyed = false;  // the victim's answer
    bool throughCollision = false;
    float delay = 0;  // seconds that an area damage had been spreading when it arrived

    /// Closing speed times the other body's mass: negative when the two part, and 0 when the other has no body.
    static DamageData FromContact(const Contact& contact, Ref<SceneObject> target);

    void LimitDamage(float limit) { damage = std::min(damage, limit); }
    /// Logs the record.
    void ToStringFull() const;
};
REFLECT(DamageData, name, type, result, sender, target, damage, destroyed, throughCollision, delay);

/// Implemented by every component that can be hurt. One that also takes collision damage is an IContactListener
/// besides, and passes DamageData::FromContact or an amount of its own to Damage.
class IDamageable {
public:
    bool allowDamage = false;           // only vehicles consult it, for collisions
    bool destroyed = false;             // from its death at the latest
    bool taggedForDestruction = false;  // from the moment its health is gone; it may die later

    /// True when this killed it. Shooters go through Damage::Object.
    virtual bool Damage(DamageData& damageData) = 0;
    /// Only the damageable itself calls this.
    virtual bool Die(DamageData& damageData) = 0;

protected:
    virtual ~IDamageable() = default;
};

}  // namespace palisk
