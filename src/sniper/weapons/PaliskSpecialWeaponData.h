#pragma once

#include "sniper/weapons/PaliskWeaponData.h"

namespace palisk {

/// Calls in the strike of its name, through the scope only, and then gives way to the weapon held before.
class PaliskSpecialWeaponData : public PaliskWeaponData {
public:
    void Initialize(Ref<SniperScript> aSniperScript, Ref<SceneObject> aWeaponLocationDummy) override;
    bool UpdateWeapon(bool aFire, Vec3 aSourcePosition, Vec3 aTargetPosition, const HitData& aHitData) override;
    bool ProcessFire(bool aFireInput) { return TriggerBites(aFireInput); }
    void Fire(Vec3 aTargetPosition, const HitData& aHitData);
};

}  // namespace palisk
