/*
 * Keeps the target's smoke and fire in step with its health: each hit goes through the base class,
 * then the remaining share goes to the wear effects.
 */
#include "sniper/mission/DestructibleTargetScript.h"

namespace palisk {

REGISTER_CLASS(DestructibleTargetScript, DestructibleScript);

void DestructibleTargetScript::Initialize(DynamicData aDynamicData) {
    DestructibleScript::Initialize(std::move(aDynamicData));
    wear.smokeDummyObject = Object()->FindDeep("Smoke_Dummy");
}

bool DestructibleTargetScript::Damage(DamageData& aDamageData) {
    const bool died = DestructibleScript::Damage(aDamageData);
    // Skipped once destruction has begun.
    if (data.hasHealth && !taggedForDestruction && !destroyed) SetDamageState(data.healthPercentage);
    return died;
}

}  // namespace palisk
