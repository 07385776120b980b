#pragma once

#include "kart/weapons/VehicleWeaponsAmmo.h"

namespace palisk {

class Material;
class SceneObject;
class VehicleWeaponScript;
struct VehicleWeapons;

/// One mount: on the body's surface, facing ahead, with its up axis away from the body.
struct VehicleWeaponsLocationData {
    std::string location;  // in lower case
    Ref<SceneObject> dummy;
    Vec3 localPosition;  // in the kart's model
    Quat localRotation;
    Ref<VehicleWeaponScript> weaponScript;
};

/// How many weapons have been built, by type and by role.
struct VehicleWeaponsAvailability {
    int primary = 0;
    int secondary = 0;
    int special = 0;
    int offensive = 0;
    int defensive = 0;

    void Get(const VehicleWeapons& weapons);
};

/// The built weapons' ranges in metres, shortest first; a type without a weapon has two zeros.
struct VehicleWeaponsRanges {
    std::vector<float> primary{0, 0};
    std::vector<float> secondary{0, 0};
    std::vector<float> special{0, 0};
    std::array<float, 2> minMax{};

    void Get(const VehicleWeapons& weapons);
};

/// A kart's weapon set: a record of the vehicle data asset, and the live state of what was built from it.
struct VehicleWeapons {
    using Names = std::vector<std::string>;
    using Built = std::vector<Ref<VehicleWeaponScript>>;

    std::string name;
    bool enabled = false;
    bool hasWeapons = false;

    // For a computer kart, the weapon on each mount of a side; "None" leaves one empty.
    Names front;
    Names rear;
    Names left;
    Names right;
    Names top;
    Names bottom;
    Names special;

    Built primaryWeapons;
    Built secondaryWeapons;
    Built specialWeapons;
    std::vector<VehicleWeaponsLocationData> weaponLocations;
    VehicleWeaponsAvailability availability;
    VehicleWeaponsRanges ranges;
    VehicleWeaponsAmmo ammo;
    Ref<SceneObject> weaponsParent;
    std::shared_ptr<Material> weaponMaterial;  // null until weapons are built
    Ref<VehicleScript> vehicleScript;

    /// Builds the whole armament. The car stands unturned and has neither collider nor body yet.
    void Initialize(Ref<VehicleScript> kart);
    /// Puts the weapon on every mount of those sides ("Left", "rear"), in place of what is there. The effect is the
    /// garage's sparks and sound.
    void Build(std::string_view weapon, bool effect, const Names& locations);
    void Build(std::string_view weapon, const Names& locations) { Build(weapon, true, locations); }
    /// The side that a player's secondary weapon goes on.
    static const char* SecondaryLocation(std::string_view weapon);
    /// Null when no mount has that marker.
    VehicleWeaponsLocationData* AddToLocationData(Ref<VehicleWeaponScript> weapon, Ref<SceneObject> dummy);
    void DestroyPrimaryWeapons();
    void DestroySecondaryWeapons();
    /// Writes what is built back into the mount lists.
    void StoreWeaponsToLists();

    /// Hands the driver's triggers to the weapons, every frame.
    void Update(bool firePrimary, bool fireSecondary, bool fireSpecial);
    void SetEnabled(bool state);
    /// Has every weapon drop its pending shot or charge.
    void Reset();
    void Reload() { ammo.Reload(); }

    Built& BuiltOfType(WeaponGroup type);
    /// Primary, secondary, then special.
    Built AllBuilt() const;
    bool HasWeapons() const { return !AllBuilt().empty(); }
    /// Goes by the mount lists, not by what was built.
    bool HasWeapon(std::string_view weapon) const;
    /// Takes the source's mount lists.
    void Clone(const VehicleWeapons& source);
    template <class T>
    static Value GetPropValue(const T& src, std::string_view propName) {
        return FindField(ValueOf(src), propName);
    }
};
REFLECT(VehicleWeapons, name, enabled, front, rear, left, right, top, bottom, special);

}  // namespace palisk
