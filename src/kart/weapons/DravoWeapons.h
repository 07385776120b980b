#pragma once

#include "framework/database/GameDataObject.h"
#include "framework/managers/Manager.h"
#include "kart/weapons/VehicleWeapons.h"

namespace palisk {

/// The resource "WeaponsData".
class DravoWeaponsData : public GameDataObject {
public:
    std::vector<DravoWeaponData> weaponData;
};

/// The catalogue of kart weapons, and the fitting of one weapon to one mount.
class DravoWeapons : public Manager<DravoWeapons> {
public:
    using Types = WeaponGroup;
    using Roles = WeaponRole;
    // clang-format off
    enum class PrimaryWeapons {
        None, MachineGun, HeavyMachineGun, FlameThrower, ShotGun, MiniGun, Laser, RailGun, EnergyGun
    };
    enum class SecondaryWeapons {
        None, RocketLauncher, GrenadeLauncher, MineLayer, MissileLauncher, CaltropDeployer, CargoRockets,
        StrikerLauncher, MiniGunDeployer, FuelAirRPGs, RocketsDeployer, HomingMissiles, LaserDeployer
    };
    // clang-format on
    enum class SpecialWeapons { None };  // specials are named by data alone

    static constexpr int kLayer = 8;

    /// A copy of the named record; a default one, with a log line, for an unknown name.
    template <class T = DravoWeaponData>
    static T GetData(std::string_view name) {
        return Ensure().data->Get<T>(name);
    }
    /// In the order of the shared text. A weapon of level 0 is never listed.
    static std::vector<std::string> GetUnlockedWeapons(int level);

    /// Projects every mount marker of a kart onto its model's mesh.
    static std::vector<VehicleWeaponsLocationData> BakeWeaponLocations(Ref<SceneObject> vehicleObject);
    /// Null when no mount has that marker.
    static VehicleWeaponsLocationData* GetVehicleWeaponLocationData(
        std::vector<VehicleWeaponsLocationData>& weaponLocations, Ref<SceneObject> dummy);

    /// Empty when the marker, the template or the weapon's class is missing.
    static Ref<VehicleWeaponScript> Build(Ref<VehicleScript> kart, std::string_view weaponName, Ref<SceneObject> dummy);
    static void Destroy(Ref<VehicleScript> kart, Ref<VehicleWeaponScript> weapon);

private:
    void OnManagerCreate() override;

    std::shared_ptr<DravoWeaponsData> data;
};
REFLECT_ENUM(DravoWeapons::PrimaryWeapons, None, MachineGun, HeavyMachineGun, FlameThrower, ShotGun, MiniGun, Laser,
             RailGun, EnergyGun);
REFLECT_ENUM(DravoWeapons::SecondaryWeapons, None, RocketLauncher, GrenadeLauncher, MineLayer, MissileLauncher,
             CaltropDeployer, CargoRockets, StrikerLauncher, MiniGunDeployer, FuelAirRPGs, RocketsDeployer,
             HomingMissiles, LaserDeployer);
REFLECT_ENUM(DravoWeapons::SpecialWeapons, None);

}  // namespace palisk
