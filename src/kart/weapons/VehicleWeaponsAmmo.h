#pragma once

#include "kart/weapons/DravoWeaponData.h"

namespace palisk {

class VehicleScript;
struct VehicleUpgrades;

/// The two pools that all weapons of a kart draw on. A pool holds one slot, and one more for each upgrade level.
struct VehicleWeaponsAmmo {
    int primaryAmmo = 0;
    int sourcePrimaryAmmo = 0;          // when full
    float primaryAmmoAsPercentage = 0;  // 0..1, of the slot in use
    int primaryAmmoSlots = 0;           // full ones behind it
    int secondaryAmmo = 0;
    int sourceSecondaryAmmo = 0;
    float secondaryAmmoAsPercentage = 0;
    int secondaryAmmoSlots = 0;
    int primaryAmmoPerSlot = 100;
    int secondaryAmmoPerSlot = 250;  // some launchers set their own
    bool allowSpecialReload = true;
    bool specialAvailable = true;        // no cool-down is running
    float specialStateAsPercentage = 1;  // falls while a special runs, rises while it cools down
    Ref<VehicleScript> vehicleScript;
    std::shared_ptr<VehicleUpgrades> vehicleUpgrades;
    bool unlimitedPrimary = true;
    bool unlimitedSecondary = false;

    void Initialize(Ref<VehicleScript> kart);
    /// Fills both pools and ends the specials' cool-downs.
    void Reload();
    /// Takes the amount, or refuses and takes nothing. Specials have no pool and are always refused.
    bool CanFire(WeaponGroup type, int amount);
    /// Sets the size of a secondary slot, and reloads.
    void SetAmmo(WeaponGroup type, int amount);
    int GetAmmo(WeaponGroup type) const;
};

}  // namespace palisk
