#pragma once

#include "sniper/enemies/EnemySoldierScript.h"

namespace palisk {

/// Runs to the end of his path and blows himself up. Shot on the way, he blows up there.
class EnemySuicideScript : public EnemySoldierScript {
public:
    void HandleAnimationEvent(EnemyAnimationEventScript::Events anEvent) override;
    bool Damage(DamageData& aDamageData) override;
    bool Die(DamageData& aDamageData) override;
    void Explode();

private:
    void EnterState(std::string_view animationOverride) override;
};

}  // namespace palisk
