#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// Also known as DravoWeapons::Types: which trigger fires a weapon, and which pool feeds it.
enum class WeaponGroup { Primary, Secondary, Special };
REFLECT_ENUM(WeaponGroup, Primary, Secondary, Special);

/// Also known as DravoWeapons::Roles. A computer driver with only offensive weapons never fires at a car behind.
enum class WeaponRole { Offensive, Defensive, Special };
REFLECT_ENUM(WeaponRole, Offensive, Defensive, Special);

/// Data gives the short times of weapons and turrets in these.
inline constexpr float kWeaponTicksPerSecond = 30;

/// One kart weapon. Its name also names its template, its class, its sound and its entry in the shared text.
struct DravoWeaponData {
    std::string name;
    int level = 0;
    int cost = 0;
    std::string displayName;
    WeaponGroup type = WeaponGroup::Primary;
    WeaponRole role = WeaponRole::Offensive;
    std::vector<std::string> location;
    bool alternate = false;
    float rof = 0;                     // ticks between shots in data; once initialised, seconds to the next shot
    float sourceRof = 0;               // seconds between shots
    float range = 0;                   // metres within which a computer driver fires it
    int ammoCost = 0;                  // for each shot, burst or full charge
    float damage = 0;                  // of beams and flames; a projectile has its own
    std::string muzzleFlash = "None";  // in "Effects/MuzzleFlashes/", without its "_Prefab"
    std::string lightFlash = "None";
    std::string projectile = "None";
    std::string turret = "None";
    bool isTurretDeployer = false;

    /// Once for each copy.
    void Initialize() {
        rof = sourceRof = rof / kWeaponTicksPerSecond;
        isTurretDeployer = turret != "None";
    }
};
REFLECT(DravoWeaponData, name, level, cost, displayName, type, role, location, alternate, rof, sourceRof, range,
        ammoCost, damage, muzzleFlash, lightFlash, projectile, turret, isTurretDeployer);

}  // namespace palisk
