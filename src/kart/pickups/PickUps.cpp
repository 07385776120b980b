/*
 * Sets tokens on the road and pays out what they are worth. Marker names under a track object are
 * cut down to record names, the record is given the marker's position, and a ray downwards finds
 * the ground that the new token is handed. The tokens hang under the manager's object and are also
 * listed through Register() and DeRegister(). ResetPickUps() works on that list, while Reset()
 * goes by the children of the object.
 */
#include "kart/pickups/PickUps.h"

#include "engine/assets/Resources.h"
#include "framework/database/GameData.h"
#include "framework/resources/Loader.h"
#include "framework/utils/Rays.h"
#include "kart/items/Items.h"
#include "kart/pickups/PickUpScript.h"
#include "panels/game/PlayerPanelScript.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(PickUpsData, GameDataObject, pickUps);
REGISTER_DATA_LIST(PickUpData, pickUpData);
REGISTER_MANAGER(PickUps);

namespace {
constexpr std::string_view kMarkerPrefix = "PickUp";
constexpr float kProbeHeight = 2;   // metres
constexpr float kProbeLength = 15;  // metres
}  // namespace

void PickUps::OnManagerCreate() {
    layer = Layers::Named("PickUps");
    data = Resources::Load<PickUpsData>("PickUpsData");
}

Ref<PickUpScript> PickUps::Create(std::string_view aType, Vec3 aPosition) {
    // The position goes into a copy, so the record in the loaded list keeps its own.
    PickUpData record = Ensure().data->Get<PickUpData>(aType);
    record.position = aPosition;
    return Create(std::move(record));
}

Ref<PickUpScript> PickUps::Create(PickUpData record) {
    const Ref<SceneObject> parent = Ensure().Object();
    const Ref<SceneObject> object = Loader::LoadTemplate("PickUps/" + record.prefab + "_Prefab");
    if (!object) return {};
    // The raised start lets a marker sunk into the road still find the surface above it. A miss
    // does not stop the creation: Initialize() then uses the record's position.
    const RayHit ground = Utils::GetRayCastBelow(record.position + kUp * kProbeHeight, kProbeLength, layerMask);
    const Ref<PickUpScript> pickUp = object->AddComponent<PickUpDefaultScript>();
    pickUp->Initialize(std::move(record), ground);
    object->SetParent(parent);
    return pickUp;
}

void PickUps::ProcessChildren(Ref<SceneObject> markers) {
    if (!markers) return;
    for (const Ref<SceneObject>& marker : markers->Subtree(Search::Active)) {
        const std::size_t end = marker->name.find('_');
        if (end == std::string::npos || end <= kMarkerPrefix.size()) continue;
        // "PickUpNitro12_a" gives "Nitro12" here and "Nitro" on the next line; the number matters
        // only to hidden packages.
        const std::string numbered = marker->name.substr(kMarkerPrefix.size(), end - kMarkerPrefix.size());
        const std::string kind = numbered.substr(0, numbered.find_last_not_of("0123456789") + 1);
        if (kind != "HiddenPackage" || numbered.ends_with('4')) Create(kind, marker->Position());
    }
}

bool PickUps::Reward(Ref<VehicleScript> car, const PickUpData& record) {
    // Leaves before the panel call, so a kind without a reward is not shown as collected either.
    if (record.type == Types::Detonator) return false;
    if (car->playerPanelScript) car->playerPanelScript->PickUp(ToString(record.type));
    switch (record.type) {
        case Types::Nitro: car->Nitro(GameData::Get<VehicleNitroData>(car->data->isAI ? "NormalAI" : "Normal")); break;
        case Types::Repair: car->Repair(); break;
        case Types::Ammo: car->Reload(); break;
        case Types::Item: Vehicles::AssignItem(Items::GetRandomItemData(car->race->position).name, car); break;
        // A car that laps in the garage has no results.
        case Types::Cash:
            if (car->resultsData) car->resultsData->AddPickUpMoney(record.value);
            break;
        case Types::HiddenPackage:
            if (car->resultsData) car->resultsData->SetHiddenPackage(true);
            break;
        case Types::Detonator: break;
    }
    return true;
}

void PickUps::DeRegister(Ref<PickUpScript> pickUp) {
    if (Instance()) std::erase(Instance()->allPickUps, pickUp);
}

void PickUps::ResetPickUps() {
    // Walks the live list itself, so a token's Reset() must not register or deregister anything.
    for (const Ref<PickUpScript>& pickUp : AllPickUps()) pickUp->Reset();
}

void PickUps::Reset() {
    if (!Initialized()) return;
    for (const Ref<SceneObject>& child : ParentObject()->Children()) child->Destroy();
}

}  // namespace palisk
