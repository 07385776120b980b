/*
 * Arms a kart and keeps what was built in three lists, primary, secondary and special, which the
 * triggers, resets and counts go through. Initialize clears the old state, fills the ammunition,
 * makes the shared material and bakes the mounts before it arms anything, because Build finds its
 * mounts in weaponLocations. A computer kart is armed from its mount lists, a kart with a user's
 * progress data from that user's choice, and any other kart gets no weapon. The making and
 * destroying of a single weapon is left to DravoWeapons.
 */
#include "kart/weapons/VehicleWeapons.h"

#include <ranges>

#include "combat/RecordTable.h"
#include "combat/effects/Effects.h"
#include "controller/players/zAirConsoleUser.h"
#include "engine/render/Material.h"
#include "framework/extensions/ColorExtensions.h"
#include "framework/flow/ChallengeData.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "kart/weapons/DravoWeapons.h"
#include "kart/weapons/Mounts.h"
#include "kart/weapons/VehicleWeaponScript.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/track/Tracks.h"

namespace palisk {
namespace {

/// Turrets stay out of races: only the garage builds their deployers.
std::string WithFallback(const std::string& chosen) {
    // The match is exact, and a name outside the table passes through unchanged.
    // VehicleWeapons::Build does not call this, so a turret deployer asked for there is built as
    // named.
    constexpr std::pair<std::string_view, std::string_view> kFallbacks[] = {
        {"RocketsDeployer", "CaltropDeployer"}, {"LaserDeployer", "CaltropDeployer"}, {"MiniGunDeployer", "MineLayer"}};
    for (const auto& [original, built] : kFallbacks) {
        if (chosen != original) continue;
        Debug::LogError("[VehicleWeapons] Build(). Dravo Air FALLBACK - original: {} was replaced by: {}", chosen,
                        built);
        return std::string(built);
    }
    return chosen;
}

std::shared_ptr<Material> MakeMaterial(const VehicleData& kart) {
    const std::shared_ptr<Material> material = Loader::LoadMaterial("Weapons/Weapons_Material", true);
    material->SetAssetName(kart.tag + "Weapons_Material");
    // Without a challenge the material keeps the cube map it was loaded with.
    if (const auto& challenge = Challenges::challengeData) {
        material->SetTexture("_Cube",
                             Loader::LoadTexture("Cars/Reflection/" + challenge->scene + "Reflection_Texture"));
    }
    if (Game::platform.isMobile) {
        material->SetShader("Dravo/Mobile/Car Optimized");
        material->SetColor("_ReflectColor", ColorExtensions::RGB(48, 48, 48));
        // A track without this light leaves the material's own vector alone. The 0 in the fourth
        // component marks a direction rather than a point.
        const auto sun = Tracks::lightDirections.find("Directional Light");
        if (sun != Tracks::lightDirections.end()) material->SetVector("_LightDirection", Vec4(sun->second, 0));
    }
    return material;
}

// The position of a name in its list is the number of its marker, counted from 1. The count
// therefore goes up for an empty mount too: with {"None", "MineLayer"} in the rear list, the mine
// layer goes on rear marker 2, not 1.
void ArmFromLists(const VehicleWeapons& weapons) {
    const Ref<VehicleScript> kart = weapons.vehicleScript;
    for (const Mounts::Side& side : Mounts::kSides) {
        int number = 0;
        for (const std::string& weapon : weapons.*side.weapons) {
            const Ref<SceneObject> marker = Mounts::FindMarker(kart->vehicle, side, ++number);
            if (IsNamed(weapon)) DravoWeapons::Build(kart, WithFallback(weapon), marker);
        }
    }
}

void ArmAsChosen(VehicleWeapons& weapons, const zAirConsoleUserProgressData& choice) {
    if (IsNamed(choice.primaryWeapon)) weapons.Build(choice.primaryWeapon, false, {"Left", "Right"});
    if (!IsNamed(choice.secondaryWeapon)) return;
    // The side is worked out from the name after the fallback, since that is what gets built:
    // "MiniGunDeployer" becomes "MineLayer", which goes to the rear.
    const std::string secondary = WithFallback(choice.secondaryWeapon);
    weapons.Build(secondary, false, {VehicleWeapons::SecondaryLocation(secondary)});
}

// Null without a user, and also for a user who has no data yet, so callers test the result before
// using it.
std::shared_ptr<zAirConsoleUserProgressData> ProgressOf(const VehicleScript& kart) {
    return kart.airConsoleUser ? kart.airConsoleUser->data : nullptr;
}

void ShowBuildEffect(Ref<SceneObject> marker) {
    // The effect looks from the marker along its down axis, into the body, before the quarter
    // turn. The sounds play even if no effect could be created.
    if (const auto effect = Effects::Create("Effects/Misc/WeaponBuildEffect_Prefab", marker->Position())) {
        effect->LookAt(marker->Position() - marker->Up());
        effect->Rotate({90, 0, 0});
    }
    Audio::PlaySFX("Interface/Equip");
    Audio::PlaySFX("Interface/EquipDrill");
}

// Takes the list by value on purpose: callers pass the kart's own lists, and the copy keeps this
// loop valid if destroying a weapon removes it from them.
void DestroyAll(Ref<VehicleScript> kart, VehicleWeapons::Built weapons) {
    for (const Ref<VehicleWeaponScript>& weapon : std::views::reverse(weapons)) DravoWeapons::Destroy(kart, weapon);
}

std::vector<float> SortedRanges(const VehicleWeapons::Built& weapons) {
    // The zeros let VehicleWeaponsRanges::Get call front() and back() without a check. A single
    // weapon gives one entry, which is both shortest and longest.
    if (weapons.empty()) return {0, 0};
    std::vector<float> ranges;
    for (const Ref<VehicleWeaponScript>& weapon : weapons) ranges.push_back(weapon->data.range);
    std::ranges::sort(ranges);
    return ranges;
}

}  // namespace

void VehicleWeaponsAvailability::Get(const VehicleWeapons& weapons) {
    primary = int(weapons.primaryWeapons.size());
    secondary = int(weapons.secondaryWeapons.size());
    special = int(weapons.specialWeapons.size());
    offensive = defensive = 0;
    for (const Ref<VehicleWeaponScript>& weapon : weapons.AllBuilt()) {
        // Whatever is not offensive counts as defensive, so the two add up to the number of
        // weapons built.
        ++(weapon->data.role == WeaponRole::Offensive ? offensive : defensive);
    }
}

void VehicleWeaponsRanges::Get(const VehicleWeapons& weapons) {
    primary = SortedRanges(weapons.primaryWeapons);
    secondary = SortedRanges(weapons.secondaryWeapons);
    special = SortedRanges(weapons.specialWeapons);
    minMax = {std::min({primary.front(), secondary.front(), special.front()}),
              std::max({primary.back(), secondary.back(), special.back()})};
}

void VehicleWeapons::Initialize(Ref<VehicleScript> kart) {
    vehicleScript = kart;
    primaryWeapons = secondaryWeapons = specialWeapons = {};
    availability = {};
    ranges = {};
    // A fresh pool set also brings back the default slot sizes that SetAmmo may have changed, so
    // this has to come before the weapons are built.
    ammo = {};
    ammo.Initialize(kart);
    weaponsParent = SceneObject::Create("Weapons", kart->vehicle);
    weaponMaterial = MakeMaterial(*kart->data);
    weaponLocations = DravoWeapons::BakeWeaponLocations(kart->vehicle);

    if (kart->data->isAI) {
        ArmFromLists(*this);
    } else if (const auto choice = ProgressOf(*kart)) {
        ArmAsChosen(*this, *choice);
    }
    // ArmFromLists goes to DravoWeapons directly and does not touch the flag, so it is set here
    // for both ways of arming.
    hasWeapons = HasWeapons();
}

// A side without mounts is passed over silently. With {"Left", "Right"} and two mounts on each
// side, four weapons are built.
void VehicleWeapons::Build(std::string_view weapon, bool effect, const Names& locations) {
    for (const std::string& location : locations) {
        for (const VehicleWeaponsLocationData& mount : weaponLocations) {
            if (!EqualsIgnoringCase(mount.location, location)) continue;
            // The old weapon has to go while the mount still refers to it; once a new one is
            // recorded there, that reference is lost.
            if (mount.weaponScript) DravoWeapons::Destroy(vehicleScript, mount.weaponScript);
            DravoWeapons::Build(vehicleScript, weapon, mount.dummy);
            // Inside the loop, so the tag stays when no mount matched and nothing was built.
            if (const auto progress = ProgressOf(*vehicleScript)) progress->RemoveWeaponNewTag(weapon);
            if (effect) ShowBuildEffect(mount.dummy);
        }
    }
    hasWeapons = HasWeapons();
}

const char* VehicleWeapons::SecondaryLocation(std::string_view weapon) {
    // The mine layer is named separately because its name lacks "Deployer", although it belongs at
    // the back as well.
    return Contains(weapon, "Deployer") || weapon == "MineLayer" ? "Rear" : "Front";
}

VehicleWeaponsLocationData* VehicleWeapons::AddToLocationData(Ref<VehicleWeaponScript> weapon, Ref<SceneObject> dummy) {
    VehicleWeaponsLocationData* mount = DravoWeapons::GetVehicleWeaponLocationData(weaponLocations, dummy);
    // Overwrites whatever the mount held without destroying it.
    if (mount) mount->weaponScript = weapon;
    return mount;
}

void VehicleWeapons::DestroyPrimaryWeapons() { DestroyAll(vehicleScript, primaryWeapons); }

void VehicleWeapons::DestroySecondaryWeapons() { DestroyAll(vehicleScript, secondaryWeapons); }

void VehicleWeapons::StoreWeaponsToLists() {
    for (const Mounts::Side& side : Mounts::kSides) {
        // Emptied first, so that storing twice does not double the names. An empty mount is
        // written as "None" instead of being left out, because ArmFromLists reads positions as
        // marker numbers.
        Names& names = this->*side.weapons = {};
        for (const VehicleWeaponsLocationData& mount : weaponLocations) {
            if (mount.location == side.location)
                names.push_back(mount.weaponScript ? mount.weaponScript->data.name : "None");
        }
    }
}

// Weapons are called with the trigger up as well as down, which is how they learn of a release.
void VehicleWeapons::Update(bool firePrimary, bool fireSecondary, bool fireSpecial) {
    if (!enabled) return;
    for (const Ref<VehicleWeaponScript>& weapon : primaryWeapons) weapon->Fire(firePrimary);
    for (const Ref<VehicleWeaponScript>& weapon : secondaryWeapons) weapon->Fire(fireSecondary);
    for (const Ref<VehicleWeaponScript>& weapon : specialWeapons) weapon->Fire(fireSpecial);
}

void VehicleWeapons::SetEnabled(bool state) {
    enabled = state;
    // Once disabled, Update no longer passes on the trigger, so a weapon held at that moment would
    // never hear of the release without this.
    if (!state) Reset();
}

void VehicleWeapons::Reset() {
    for (const Ref<VehicleWeaponScript>& weapon : AllBuilt()) weapon->Reset();
}

VehicleWeapons::Built& VehicleWeapons::BuiltOfType(WeaponGroup type) {
    return type == WeaponGroup::Primary     ? primaryWeapons
           : type == WeaponGroup::Secondary ? secondaryWeapons
                                            : specialWeapons;
}

// The list is a copy, but its references lead to the live weapons: changing the list leaves the
// set as it was, changing a weapon does not.
VehicleWeapons::Built VehicleWeapons::AllBuilt() const {
    Built all = primaryWeapons;
    all.insert(all.end(), secondaryWeapons.begin(), secondaryWeapons.end());
    all.insert(all.end(), specialWeapons.begin(), specialWeapons.end());
    return all;
}

bool VehicleWeapons::HasWeapon(std::string_view weapon) const {
    return std::ranges::any_of(
        Mounts::kSides, [&](const Mounts::Side& side) { return std::ranges::count(this->*side.weapons, weapon); });
}

void VehicleWeapons::Clone(const VehicleWeapons& source) {
    // Only names are taken. The weapons, mounts and ammunition of this set stay as they are until
    // Initialize builds from the new lists.
    for (const Mounts::Side& side : Mounts::kSides) this->*side.weapons = source.*side.weapons;
}

}  // namespace palisk
