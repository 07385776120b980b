/*
 * Turns a share of health into none, smoke or fire, and keeps one effect object that is changed
 * only when that state changes.
 */
#include "sniper/characters/Wear.h"

#include "framework/resources/Loader.h"
#include "sniper/Gunplay.h"

namespace palisk {

void Wear::SetDamageState(float aHealthPercentage) {
    if (!smokeDummyObject) return;
    constexpr float kRounding = 1e-6f;  // 1 - 0.67f falls just short of 0.33f
    const float lost = 1 - aHealthPercentage + kRounding;
    const DamageStates due = lost >= damageThreshold[2]   ? DamageStates::Fire
                             : lost >= damageThreshold[1] ? DamageStates::Smoke
                                                          : DamageStates::None;
    // The new state is stored even as it is compared, so repeated calls within one state stop
    // here.
    if (std::exchange(damageState, due) == due) return;

    if (due == DamageStates::None) {
        if (damageEffect) std::exchange(damageEffect, nullptr)->Destroy();
        return;
    }
    if (!damageEffect)
        damageEffect = Loader::AttachTemplate("Effects/Fires/VehicleDamage_Prefab", smokeDummyObject, false);
    // Fire shows over the smoke: health 0.2 is 0.8 lost, so both children are switched on.
    damageEffect->Child(0)->SetActive(true);
    if (due == DamageStates::Fire) damageEffect->Child(1)->SetActive(true);
}

}  // namespace palisk
