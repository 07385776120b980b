#pragma once

#include "combat/dynamics/DynamicScript.h"

namespace palisk {

/// Scenery that can be shot, blown up and rammed by vehicles. It dies once, until Respawn, and leaves behind what its
/// record's death reactions say; with any reaction at all it is hidden. Derive from it to add to these rules.
class DestructibleScript : public DynamicScript, public IDamageable {
public:
    using DynamicScript::Initialize;
    void Initialize(DynamicData dynamicData) override;

    /// Only contacts from the vehicles' layer count.
    void OnContactBegin(const Contact& contact) override;
    /// A deadly area damage kills after its `delay`, so that near things fall before far ones, and answers false.
    bool Damage(DamageData& damageData) override;
    bool Die(DamageData& damageData) override;
    void Respawn() override;

private:
    Routine HoldForDeath(DamageData damageData, float delay);
    void React(const DynamicDeathData& reaction, const DamageData& cause);

    RoutineHandle pendingDeath;
};

}  // namespace palisk
