/*
 * Creates vehicles, keeps them in three lists and applies switches, penalties and items to groups
 * of them. Create builds an object from a template and hands it to a CarScript; the lists are
 * filled by Register and thinned by DeRegister, and Reset destroys the whole field. The searches
 * for a user or a target walk the list of all vehicles in the order of registration.
 */
#include "vehicles/Vehicles.h"

#include "engine/assets/Resources.h"
#include "framework/database/GameData.h"
#include "framework/resources/Loader.h"
#include "kart/items/ItemScript.h"
#include "kart/penalties/VehiclePenaltyScript.h"
#include "vehicles/body/CarScript.h"
#include "vehicles/data/VehiclesData.h"
#include "vehicles/effects/VehicleFloaterScript.h"
#include "vehicles/sound/VehicleSound.h"

namespace palisk {

REGISTER_MANAGER(Vehicles);

namespace {

constexpr Vec3 kAssemblyPosition{0, 0, -15};

// modelName and character join without a separator; a type that prints as Car would be looked up
// in the folder Vehicles/Cars.
std::string TemplatePath(const VehicleData& record) {
    return fmt::format("Vehicles/{}s/{}{}_Prefab", ToString(record.type), record.modelName, record.character);
}

bool CanBeTargeted(const Vehicles::Handle& vehicle, const Vehicles::Handle& exclude) {
    return vehicle && vehicle != exclude && vehicle->Object()->IsActive();
}

}  // namespace

void Vehicles::OnManagerCreate() {
    // A copy, so changes made in play do not reach the loaded resource. Without a resource an
    // empty VehiclesData keeps data from being null.
    data = CloneAsset(Resources::Load<VehiclesData>(resourceFileName));
    if (!data) data = std::make_shared<VehiclesData>();
}

void Vehicles::Reset() {
    if (!Initialized()) return;
    // A copy, since a DeRegister during the loop would shift the list under the iterators.
    const List all = AllVehicles();
    for (auto vehicle = all.rbegin(); vehicle != all.rend(); ++vehicle) {
        if (*vehicle) (*vehicle)->DestroyVehicle();
    }
    Instance()->allVehicles.clear();
}

Ref<SceneObject> Vehicles::CloneTemplate(VehicleData& record) const {
    const std::vector<VehicleData>& cars = static_cast<const VehiclesData&>(*data).data;
    // The name comes from stored progress, which may be of another version of the game.
    if (!Resources::Find<ObjectTemplate>("Prefabs/" + TemplatePath(record)) && !cars.empty()) {
        Debug::LogError("[Vehicles] Create(). No template {}. Using {} instead.", TemplatePath(record), cars[0].name);
        // The replacement record brings its own isAI, but Register sorts by this flag, so the
        // caller's value is put back. record is a reference: the caller sees the replacement too.
        const bool isAI = record.isAI;
        record = cars[0];
        record.isAI = isAI;
    }
    return Loader::LoadTemplate(TemplatePath(record));
}

Vehicles::Handle Vehicles::Create(std::shared_ptr<zAirConsoleUser> user, std::shared_ptr<VehicleData> data,
                                  Controllers controller, const ObjectSpawnData& spawn) {
    Debug::LogWarning("[Vehicles] Create()");
    const Ref<SceneObject> object = Ensure().CloneTemplate(*data);
    // Set only now, because CloneTemplate may have overwritten the whole record. The number is the
    // length of the list, so a vehicle must be registered before the next is created for the two
    // to differ. With two vehicles listed, an AI gets mod 2 and the tag AI3: the count runs over
    // both kinds.
    data->mod = int(AllVehicles().size());
    data->tag = fmt::format("{}{}", controller == Controllers::AI ? "AI" : "Player", data->mod + 1);
    object->SetPosition(kAssemblyPosition);
    const Handle vehicle = object->AddComponent<CarScript>();
    vehicle->Initialize(std::move(user), std::move(data), controller, spawn);
    object->SetParent(ParentObject());
    return vehicle;
}

void Vehicles::Register(Handle vehicle) {
    Vehicles& self = Ensure();
    self.allVehicles.push_back(vehicle);
    (vehicle->data->isAI ? self.aiVehicles : self.playerVehicles).push_back(vehicle);
}

void Vehicles::DeRegister(Handle vehicle) {
    if (!Initialized()) return;
    Vehicles& self = *Instance();
    // A handle missing from a list is no error: the erase then removes nothing.
    for (List* list : {&self.allVehicles, &self.aiVehicles, &self.playerVehicles}) std::erase(*list, vehicle);
}

Vehicles::Handle Vehicles::GetVehicleScript(const std::shared_ptr<zAirConsoleUser>& user) {
    for (const Handle& vehicle : AllVehicles()) {
        // A null user finds the first vehicle that has no user.
        if (vehicle->airConsoleUser == user) return vehicle;
    }
    return {};
}

bool Vehicles::IsUserController(Controllers controller) {
    // Defined by exclusion: a value added to Controllers counts as a user until it is listed here.
    return controller != Controllers::Empty && controller != Controllers::AI && controller != Controllers::Finished;
}

bool Vehicles::CanUpdate(int mod) {
    const int count = int(AllVehicles().size());
    // Spreads work over the frames: with 4 vehicles, mod 1 has its turn in frames 1, 5 and 9. The
    // test of count also keeps the % from dividing by 0.
    return count > 0 && Time::FrameCount() % count == mod % count;
}

void Vehicles::Freeze(bool state, const Group& group) {
    for (const Handle& vehicle : group) vehicle->FreezeVehicle(state);
}

void Vehicles::AllowInput(bool state, const Group& group) {
    for (const Handle& vehicle : group) vehicle->allowInput = state;
}

void Vehicles::SetActive(bool state, const Group& group) {
    for (const Handle& vehicle : group) vehicle->active = state;
}

void Vehicles::EnableRace(bool state, const Group& group) {
    for (const Handle& vehicle : group) vehicle->race->enabled = state;
}

void Vehicles::EnableWeapons(bool state, const Group& group) {
    for (const Handle& vehicle : group) {
        // Weapons are optional, unlike race and sound, which the neighbouring methods use without
        // a test.
        if (vehicle->weapons) vehicle->weapons->SetEnabled(state);
    }
}

void Vehicles::EnableFight(bool state, const Group& group) {
    for (const Handle& vehicle : group) {
        if (vehicle->fight) vehicle->fight->SetEnabled(state);
    }
}

void Vehicles::EnableSound(bool state, const Group& group) {
    for (const Handle& vehicle : group) vehicle->sound->SetEnabled(state);
}

void Vehicles::EnableFloater(bool state, const Group& group) {
    for (const Handle& vehicle : group) {
        if (vehicle->vehicleFloaterScript) vehicle->vehicleFloaterScript->SetEnabled(state);
    }
}

void Vehicles::AddPenalty(Penalties penalty, const Group& group) {
    for (const Handle& vehicle : group) vehicle->AddPenalty(penalty);
}

void Vehicles::AddPower(Powers power, const Group& group) {
    for (const Handle& vehicle : group) vehicle->AddPower(power);
}

void Vehicles::AssignItem(std::string_view item, const Group& group) {
    for (const Handle& vehicle : group) vehicle->AssignItem(GameData::Get<ItemData>(item));
}

bool Vehicles::HasPenalty(Handle vehicle) { return bool(vehicle->currentPenalty); }

Vehicles::Penalties Vehicles::GetPenaltyType(Handle vehicle) {
    return HasPenalty(vehicle) ? vehicle->currentPenalty->penaltyData.type : Penalties::None;
}

Vehicles::Handle Vehicles::GetTargetInRange(float range, Handle exclude, Vec3 position) {
    // The first match in list order wins, not the nearest, and a distance equal to range still
    // counts.
    for (const Handle& vehicle : AllVehicles()) {
        if (CanBeTargeted(vehicle, exclude) && Distance(vehicle->Object()->Position(), position) <= range) {
            return vehicle;
        }
    }
    return {};
}

Vehicles::Handle Vehicles::GetTargetInRange(float range, Handle exclude) {
    // exclude must be set here, as its position is the centre of the search.
    return GetTargetInRange(range, exclude, exclude->Object()->Position());
}

Vehicles::Handle Vehicles::GetClosestTargetInRange(float range, Handle exclude) {
    const Vec3 position = exclude->Object()->Position();
    Handle closest;
    for (const Handle& vehicle : AllVehicles()) {
        if (!CanBeTargeted(vehicle, exclude)) continue;
        const float distance = Distance(vehicle->Object()->Position(), position);
        if (distance > range) continue;
        // The range shrinks to the best so far: from 50, vehicles at 30, 40 and 20 take it to 30,
        // skip the 40 and end with 20. At equal distance the later one wins.
        range = distance;
        closest = vehicle;
    }
    return closest;
}

}  // namespace palisk
