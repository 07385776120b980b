#pragma once

#include "combat/damage/HitData.h"
#include "controller/title/PaliskWeaponNames.h"
#include "framework/managers/Manager.h"

namespace palisk {

/// Knows the weapons by name, and is the parent of the strikes.
class PaliskWeapons : public Manager<PaliskWeapons>, public PaliskWeaponNames {
public:
    /// "None" is Primary.
    static MetaTypes GetMetaType(std::string_view aName);
    /// Starts the strike Palisk<name>Script on what was hit, else on the aimed point.
    static void SpawnSpecialWeapon(const std::string& aSpecialWeapon, Vec3 aTargetPosition, const HitData& aHitData,
                                   Ref<SceneObject> aSender);
};

}  // namespace palisk
