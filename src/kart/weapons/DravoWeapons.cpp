/*
 * Loads the weapon records, finds where a kart can carry weapons, and fits weapons to those mounts
 * or takes them off. BakeWeaponLocations turns the markers of a model into mounts. Build looks a
 * mount up by its marker, so the kart's weaponLocations must be filled before it is called. Build
 * and Destroy keep the mounts, the lists by type and the summaries in step with each other.
 */
#include "kart/weapons/DravoWeapons.h"

#include "engine/assets/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/resources/Loader.h"
#include "framework/textdata/SharedData.h"
#include "kart/weapons/Mounts.h"
#include "kart/weapons/VehicleWeaponScript.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(DravoWeaponsData, GameDataObject, weaponData);
REGISTER_MANAGER(DravoWeapons);

namespace {

constexpr float kMarkerReach = 5;  // metres from a marker to the body

// Both summaries are taken from the kart's weapons, so Build and Destroy call this once their
// changes to the lists and mounts are done.
void Summarize(VehicleWeapons& weapons) {
    weapons.availability.Get(weapons);
    weapons.ranges.Get(weapons);
}

}  // namespace

// Searches from the model's parent, so a marker may sit beside the model as well as below it. A
// model named Buggy, the side Front and the number 2 give BuggyFrontWeapon2_Dummy.
Ref<SceneObject> Mounts::FindMarker(Ref<SceneObject> model, const Side& side, int number) {
    return model->Parent()->FindDeep(fmt::format("{}{}Weapon{}_Dummy", model->name, side.title, number));
}

void DravoWeapons::OnManagerCreate() {
    SharedData::Initialize();
    const auto asset = Resources::Load<DravoWeaponsData>("WeaponsData");
    // Made even when the asset is missing, so that GetData has a catalogue to ask, if an empty
    // one.
    data = std::make_shared<DravoWeaponsData>();
    if (asset) data->weaponData = asset->weaponData;
}

std::vector<std::string> DravoWeapons::GetUnlockedWeapons(int level) {
    Initialize();
    std::vector<std::string> names;
    for (const auto& [name, entry] : SharedData::shared["Weapons"].D()) {
        const int unlockedAt = entry["level"].I();
        if (unlockedAt > 0 && unlockedAt <= level) names.push_back(name);
    }
    return names;
}

std::vector<VehicleWeaponsLocationData> DravoWeapons::BakeWeaponLocations(Ref<SceneObject> vehicleObject) {
    // The rays below are cast against this collider alone. It lasts for the bake and is removed
    // before the mounts are returned.
    const Ref<MeshCollider> skin = vehicleObject->AddComponent<MeshCollider>();
    std::vector<VehicleWeaponsLocationData> mounts;
    for (const Mounts::Side& side : Mounts::kSides) {
        for (int number = 1; number <= Mounts::kMostPerSide; ++number) {
            const Ref<SceneObject> marker = Mounts::FindMarker(vehicleObject, side, number);
            // A gap in the numbers does not end the search: markers 1 and 3 give two mounts.
            if (!marker) continue;
            VehicleWeaponsLocationData& mount = mounts.emplace_back();
            mount.location = side.location;
            mount.dummy = marker;
            // The marker's up axis points at the body, so the mount's up is its reverse. A miss
            // still leaves a mount, with the default pose.
            if (const RayHit hit = Physics::Raycast(*skin, Ray(marker->Position(), marker->Up()), kMarkerReach)) {
                mount.localPosition = vehicleObject->InverseTransformPoint(hit.point);
                mount.localRotation = LookRotation(kForward, vehicleObject->InverseTransformDirection(-marker->Up()));
            } else {
                Debug::LogWarning("No hit");
            }
        }
    }
    skin->DestroyComponentNow();
    return mounts;
}

VehicleWeaponsLocationData* DravoWeapons::GetVehicleWeaponLocationData(
    std::vector<VehicleWeaponsLocationData>& weaponLocations, Ref<SceneObject> dummy) {
    // The result points into the caller's vector, and dangles once that vector reallocates.
    const auto found = std::ranges::find(weaponLocations, dummy, &VehicleWeaponsLocationData::dummy);
    return found == weaponLocations.end() ? nullptr : &*found;
}

Ref<VehicleWeaponScript> DravoWeapons::Build(Ref<VehicleScript> kart, std::string_view weaponName,
                                             Ref<SceneObject> dummy) {
    Debug::Log("[Weapons] Build(). Building: {}", weaponName);
    VehicleWeapons& weapons = *kart->weapons;
    // Looked up before the template is loaded, so that an unknown marker leaves no stray object
    // behind.
    const VehicleWeaponsLocationData* mount = GetVehicleWeaponLocationData(weapons.weaponLocations, dummy);
    if (!mount) {
        Debug::Log("[Weapons] Build(). No dummy.");
        return {};
    }
    const Ref<SceneObject> object = Loader::LoadTemplate(fmt::format("Weapons/{}_Prefab", weaponName));
    if (!object) return {};
    object->SetParent(weapons.weaponsParent, false);
    object->SetLocalPose(mount->localPosition, mount->localRotation);
    ObjectExtensions::SetLayerRecursively(object, kLayer);

    // MineLayer gives MineLayerScript, which must match a name given to REGISTER_CLASS.
    const auto weapon = object->AddComponent(fmt::format("{}Script", weaponName)).As<VehicleWeaponScript>();
    if (weapon) weapon->Initialize(kart, weaponName);
    // Beams and charges are hidden by now, and so keep their own materials.
    for (const Ref<MeshRenderer>& renderer : object->GetComponentsInChildren<MeshRenderer>()) {
        renderer->SetSharedMaterial(weapons.weaponMaterial);
    }
    if (weapon) {
        // This has to follow Initialize, which loads the record and would overwrite the role.
        if (weapon->data.type == Types::Special && kart->data->isAI) weapon->data.role = Roles::Defensive;
        weapons.BuiltOfType(weapon->data.type).push_back(weapon);
        weapons.AddToLocationData(weapon, dummy);
    }
    Summarize(weapons);
    return weapon;
}

void DravoWeapons::Destroy(Ref<VehicleScript> kart, Ref<VehicleWeaponScript> weapon) {
    VehicleWeapons& weapons = *kart->weapons;
    for (VehicleWeaponsLocationData& mount : weapons.weaponLocations) {
        if (mount.weaponScript == weapon) mount.weaponScript = nullptr;
    }
    // The type picks the list, so it must still be what it was in Build, and is read before the
    // weapon is destroyed.
    std::erase(weapons.BuiltOfType(weapon->data.type), weapon);
    weapon->DestroyWeapon();
    Summarize(weapons);
}

}  // namespace palisk
