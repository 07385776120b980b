/*
 * Runs both ammunition pools with one piece of arithmetic. PrimaryOf and SecondaryOf bind a Pool
 * to the matching fields by reference, so Set and Fill write straight into the VehicleWeaponsAmmo.
 * Slots and percentage are derived from the count in Set, so a count changed elsewhere would leave
 * them stale.
 */
#include "kart/weapons/VehicleWeaponsAmmo.h"

#include "framework/debug/Debug.h"
#include "kart/weapons/VehicleWeaponScript.h"
#include "kart/weapons/VehicleWeapons.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {
namespace {

/// The fields of one of the two pools.
struct Pool {
    int& count;
    int& full;
    float& percentage;
    int& slots;
    int perSlot;

    void Set(int newCount) const {
        count = newCount;
        // One is taken off so that an exactly full slot still counts as the one in use. With 100
        // per slot, 200 gives 1 slot behind and 100%, 201 gives 2 and 1%, and 0 gives 0 and 0%.
        slots = perSlot > 0 ? std::max(0, count - 1) / perSlot : 0;
        percentage = perSlot > 0 ? float(count - perSlot * slots) / perSlot : 0;
    }
    void Fill(const std::vector<int>& upgrade) const {
        // Level 2 with 250 per slot makes 750; an empty upgrade list counts as level 0.
        full = perSlot * (1 + (upgrade.empty() ? 0 : upgrade[0]));
        Set(full);
    }
};

Pool PrimaryOf(VehicleWeaponsAmmo& a) {
    return {a.primaryAmmo, a.sourcePrimaryAmmo, a.primaryAmmoAsPercentage, a.primaryAmmoSlots, a.primaryAmmoPerSlot};
}

Pool SecondaryOf(VehicleWeaponsAmmo& a) {
    return {a.secondaryAmmo, a.sourceSecondaryAmmo, a.secondaryAmmoAsPercentage, a.secondaryAmmoSlots,
            a.secondaryAmmoPerSlot};
}

}  // namespace

void VehicleWeaponsAmmo::Initialize(Ref<VehicleScript> kart) {
    vehicleScript = kart;
    vehicleUpgrades = kart->upgrades;
    Reload();
}

void VehicleWeaponsAmmo::Reload() {
    if (!vehicleUpgrades) return;  // weapons are switched off for the whole run
    PrimaryOf(*this).Fill(vehicleUpgrades->primary);
    SecondaryOf(*this).Fill(vehicleUpgrades->secondary);
    if (!allowSpecialReload) return;
    for (const Ref<VehicleWeaponScript>& special : vehicleScript->weapons->specialWeapons) special->ReloadOverride();
}

bool VehicleWeaponsAmmo::CanFire(WeaponGroup type, int amount) {
    if (type == WeaponGroup::Special) return false;
    const bool isPrimary = type == WeaponGroup::Primary;
    if (isPrimary ? unlimitedPrimary : unlimitedSecondary) return true;
    // The pool is const, but its members are references, so Set below changes the real fields.
    const Pool pool = isPrimary ? PrimaryOf(*this) : SecondaryOf(*this);
    if (pool.count < amount) return false;
    pool.Set(pool.count - amount);
    if (vehicleScript && !vehicleScript->data->isAI)
        Debug::Log("[VehicleWeaponsAmmo] {} fired, {} left.", vehicleScript->data->tag, pool.count);
    return true;
}

void VehicleWeaponsAmmo::SetAmmo(WeaponGroup type, int amount) {
    if (type == WeaponGroup::Secondary) secondaryAmmoPerSlot = amount;
    // Refills both pools, whatever the type; a type other than Secondary changes no size.
    Reload();
}

int VehicleWeaponsAmmo::GetAmmo(WeaponGroup type) const {
    return type == WeaponGroup::Primary ? primaryAmmo : type == WeaponGroup::Secondary ? secondaryAmmo : 0;
}

}  // namespace palisk
