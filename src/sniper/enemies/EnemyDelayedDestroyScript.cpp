#include "sniper/enemies/EnemyDelayedDestroyScript.h"

#include "sniper/enemies/EnemySoldierScript.h"

namespace palisk {

REGISTER_CLASS(EnemyDelayedDestroyScript, Component);

void EnemyDelayedDestroyScript::Initialize() {
    delay = minDelay + 0.1f * float(Random::Range(0, 20));
    CallAfter(delay, [this] { Destroy(); });
}

void EnemyDelayedDestroyScript::Destroy() {
    CancelCalls();
    Object()->Destroy();
}

bool EnemyDelayedDestroyScript::Damage(DamageData& aDamageData) {
    EnemySoldierScript::PlayFleshHit(Object());
    if (destroyed) return false;
    explode =
        aDamageData.type == DamageKind::AreaDamage && aDamageData.damage >= EnemySoldierScript::kOverkill * fakeHealth;
    destroyed = taggedForDestruction = explode;
    return explode && Die(aDamageData);
}

bool EnemyDelayedDestroyScript::Die(DamageData&) {
    if (explode) EnemySoldierScript::BlowApart(Object());
    Destroy();
    return true;
}

}  // namespace palisk
