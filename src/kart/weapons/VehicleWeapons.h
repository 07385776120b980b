#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

class Material;
class VehicleScript;

/// How many weapons have been built, by type and by role.
struct VehicleWeaponsAvailability {
    int primary = 0;
    int secondary = 0;
    int special = 0;
    int offensive = 0;
    int defensive = 0;
};

/// The built weapons' ranges in metres, shortest first; a type without a weapon has two zeros.
struct VehicleWeaponsRanges {
    std::vector<float> primary{0, 0};
    std::vector<float> secondary{0, 0};
    std::vector<float> special{0, 0};
    std::array<float, 2> minMax{};
};

/// A kart's weapon set: a record of the vehicle data asset, and the live state of what was built from it.
struct VehicleWeapons {
    std::string name;
    bool enabled = false;
    bool hasWeapons = false;

    // For a computer kart, the weapon on each mount of a side; "None" leaves one empty.
    std::vector<std::string> front;
    std::vector<std::string> rear;
    std::vector<std::string> left;
    std::vector<std::string> right;
    std::vector<std::string> top;
    std::vector<std::string> bottom;
    std::vector<std::string> special;

    VehicleWeaponsAvailability availability;
    VehicleWeaponsRanges ranges;
    std::shared_ptr<Material> weaponMaterial;  // null until weapons are built

    /// Builds the whole armament. The car stands unturned and has neither collider nor body yet.
    void Initialize(Ref<VehicleScript> kart);
    /// Hands the driver's triggers to the weapons, every frame.
    void Update(bool firePrimary, bool fireSecondary, bool fireSpecial);
    void SetEnabled(bool state) {
        enabled = state;
        if (!state && hasWeapons) Reset();
    }
    /// Has every weapon drop its pending shot or charge.
    void Reset();
    void Reload();
    /// Goes by the mount lists, not by what was built.
    bool HasWeapon(std::string_view weapon) const {
        return std::ranges::any_of(std::array{&front, &rear, &left, &right, &top, &bottom, &special},
                                   [&](const auto* side) { return std::ranges::find(*side, weapon) != side->end(); });
    }
};
REFLECT(VehicleWeapons, name, enabled, front, rear, left, right, top, bottom, special);

}  // namespace palisk
