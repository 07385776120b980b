#pragma once

#include "combat/dynamics/DestructibleScript.h"
#include "sniper/characters/Wear.h"

namespace palisk {

/// What the players defend: destructible scenery that smokes and burns at its "Smoke_Dummy" as it wears down.
class DestructibleTargetScript : public DestructibleScript {
public:
    using DamageStates = Wear::DamageStates;

    Wear wear;

    using DestructibleScript::Initialize;
    void Initialize(DynamicData aDynamicData) override;
    bool Damage(DamageData& aDamageData) override;
    void SetDamageState(float aHealthPercentage) { wear.SetDamageState(aHealthPercentage); }
    void ResetDamageState() { SetDamageState(1); }
};

}  // namespace palisk
