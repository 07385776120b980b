#pragma once

#include "combat/damage/DamageData.h"
#include "engine/core/Component.h"

namespace palisk {

/// A fallen soldier, who stays for a few seconds unless a blast takes him sooner.
class EnemyDelayedDestroyScript : public Component, public IDamageable {
public:
    float minDelay = 3;  // seconds
    float delay = 0;
    float fakeHealth = 3;
    bool explode = false;

    void Initialize();
    void Destroy();
    bool Damage(DamageData& aDamageData) override;
    bool Die(DamageData& aDamageData) override;
};

}  // namespace palisk
