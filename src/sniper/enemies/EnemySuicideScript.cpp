/*
 * Runs a soldier whose attack is his own death. Arriving in Idle leads through Attack to Fire at
 * once, and the Fire event of that animation calls Explode. Explode goes through Damage like a
 * bullet would, so both ways of dying end in the same Die.
 */
#include "sniper/enemies/EnemySuicideScript.h"

#include "combat/damage/Damage.h"
#include "combat/effects/Explosions.h"
#include "sniper/Gunplay.h"

namespace palisk {

REGISTER_CLASS(EnemySuicideScript, EnemySoldierScript);

void EnemySuicideScript::EnterState(std::string_view animationOverride) {
    if (state == States::Idle) {
        FaceTarget();
        // Idle and Attack are only passed through: the nested calls end in Fire, with Attack as
        // the previous state, or in Cheer once the mission is finished.
        SetState(MissionIsOver() ? States::Cheer : States::Attack);
    } else if (state == States::Attack) {
        SetState(States::Fire);
    } else {
        EnemySoldierScript::EnterState(animationOverride);
    }
}

void EnemySuicideScript::HandleAnimationEvent(EnemyAnimationEventScript::Events anEvent) {
    if (anEvent == EnemyAnimationEventScript::Events::Fire) Explode();
}

void EnemySuicideScript::Explode() {
    DamageData ownCharge{.sender = Object(), .damage = 500};
    Damage(ownCharge);
}

bool EnemySuicideScript::Damage(DamageData& aDamageData) {
    PlayFleshHit(Object());
    if (!CanBeHurt()) return false;
    headShot = aDamageData.target == head;
    // A body hit counts as exactly the health that is left, whatever the weapon: at 60 health it
    // does 60. The 500 of his own charge is replaced in the same way. A head hit does its fixed
    // amount.
    aDamageData.damage = headShot ? kHeadShotDamage : data->health;
    if (Wound(aDamageData.damage)) return Die(aDamageData);
    PlayAt(Object(), AnyOf("Voices/EnemyHit", 5));
    return false;
}

bool EnemySuicideScript::Die(DamageData& aDamageData) {
    RemoveFollowPathScript();
    aDamageData.result = DamageResult::Kill;
    SetState(States::Die);
    Enemies::Killed(this, aDamageData);

    BlowApart(Object());
    if (const auto explosion = Explosions::Create("EnemySuicide", Object()->Position(), kUp))
        explosion->SetRotation(Object()->Rotation());
    Damage::Area(Object()->Position(), {}, "EnemySuicide");
    // No delay, as the gibs take the body's place. The blast above still needed its position.
    DestroyEnemy(false);
    return true;
}

}  // namespace palisk
