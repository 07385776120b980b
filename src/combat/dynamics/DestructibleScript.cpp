/*
 * Decides when a piece of scenery dies and plays its record's reactions. Shots and blasts enter
 * through Damage, vehicle contacts through OnContactBegin, and both can lead to Die, which runs
 * the reactions and raises OnDie. Two flags steer this: taggedForDestruction is set once a hit has
 * used up the health, destroyed once Die has run. Respawn clears both.
 */
#include "combat/dynamics/DestructibleScript.h"

#include "combat/dynamics/Dynamics.h"
#include "combat/effects/Debris.h"
#include "combat/effects/Effects.h"
#include "combat/effects/Explosions.h"
#include "combat/effects/Fragments.h"
#include "framework/game/Game.h"

namespace palisk {

REGISTER_CLASS(DestructibleScript, DynamicScript);

namespace {
constexpr int kVehicleLayer = 12;
}

void DestructibleScript::Initialize(DynamicData dynamicData) {
    DynamicScript::Initialize(std::move(dynamicData));
    if (Game::platform.isMobile) Object()->SetParent(Dynamics::ParentObject());
}

bool DestructibleScript::Damage(DamageData& damageData) {
    // A tagged object still waiting for its delayed death takes no more damage, so a second blast
    // cannot start a second wait.
    if (!data.hasHealth || destroyed || taggedForDestruction) return false;
    taggedForDestruction = data.SetHealth(damageData);
    OnDamage(damageData);
    if (!taggedForDestruction) return false;
    if (damageData.type != DamageKind::AreaDamage) return Die(damageData);
    pendingDeath = Run(HoldForDeath(damageData, damageData.delay));
    return false;
}

// Takes the damage by value, because the caller's reference may be gone when the wait ends. A
// contact may have killed the object meanwhile; Die then returns at once.
Routine DestructibleScript::HoldForDeath(DamageData damageData, float delay) {
    co_await Seconds(delay);
    Die(damageData);
}

bool DestructibleScript::Die(DamageData& damageData) {
    if (std::exchange(destroyed, true)) return true;  // a contact can come again, and would repeat the reactions
    for (const DynamicDeathData& reaction : data.onDeath) React(reaction, damageData);
    // Comes after the reactions, which still read the object's position and body.
    if (!data.onDeath.empty()) Deactivate();
    OnDie(damageData);
    return true;
}

void DestructibleScript::React(const DynamicDeathData& reaction, const DamageData& cause) {
    const std::string folder = reaction.GetPath();
    switch (reaction.effect) {
        case DeathEffects::Effect: Effects::Create(folder + reaction.effectPrefab, Object()->Position()); break;
        case DeathEffects::Explosion:
            Explosions::Explode(Object(), reaction.explosionPrefab, folder, cause.sender, true);
            break;
        case DeathEffects::Debris: Debris::Create(Object(), reaction.debrisPrefab, folder, nullptr, true); break;
        case DeathEffects::DebrisSimple:
            Debris::CreateSimple(Object(), reaction.debrisPrefab, folder, nullptr, true);
            break;
        default: break;
    }
}

void DestructibleScript::OnContactBegin(const Contact& contact) {
    if (!contact.object || contact.object->Layer() != kVehicleLayer) return;
    Unfreeze();
    for (const DynamicCollisionData& reaction : data.onCollision) {
        // Built anew for each reaction, since Damage and the OnDamage handlers get it by reference
        // and may change it.
        DamageData blow = DamageData::FromContact(contact, Object());
        switch (reaction.effect) {
            // Ends the whole method: later reactions and OnCollision are skipped, while Unfreeze
            // and earlier reactions have already happened.
            case CollisionEffects::None: return;
            case CollisionEffects::Effect:
                Debug::LogWarning("[DestrucibtleScript] OnCollision(). collisionEffect Effect not implemented yet.");
                break;
            case CollisionEffects::Damage: Damage(blow); break;
            case CollisionEffects::DelayedDie:
                if (!GetComponent<DebrisScript>()) Object()->AddComponent<DebrisScript>()->Initialize(false);
                break;
            case CollisionEffects::Die: Die(blow); break;
        }
    }
    OnCollision(contact);
}

void DestructibleScript::Respawn() {
    // A death still waiting from the former life would otherwise kill the revived object.
    pendingDeath.Stop();
    DynamicScript::Respawn();
    destroyed = taggedForDestruction = false;
}

}  // namespace palisk
