/*
 * Keeps the list of scenery scripts and the record table they are made from. ProcessChildren and
 * Create both end in Attach, which adds the script class a record names and initializes it; the
 * script then registers itself here. The queries walk that list in order of registration and skip
 * empty or inactive entries. The table is loaded when the manager is created, and Reset destroys
 * the listed objects and empties the list.
 */
#include "combat/dynamics/Dynamics.h"

#include <fmt/format.h>

#include <ranges>

#include "combat/RecordTable.h"
#include "framework/resources/Loader.h"

namespace palisk {

REGISTER_CLASS(DynamicsData, GameDataObject, dynamics);
REGISTER_CLASS(DynamicsSettings, Asset, enabled);
REGISTER_MANAGER(Dynamics);

namespace {

constexpr std::string_view kMarker = "WorldMisc";

/// "WorldMiscFence_Long 12" gives "Fence". Empty for a name that is not marked.
std::string DataNameOf(std::string_view name) {
    // The example passes through "WorldMiscFence_Long ", "WorldMiscFence_Long" and
    // "WorldMiscFence". Only one space is dropped, and the cut at the first underscore comes
    // before the search, so a marker behind an underscore is not found.
    name = name.substr(0, name.find_last_not_of("0123456789") + 1);
    if (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    name = name.substr(0, name.find('_'));
    const std::size_t marker = name.find(kMarker);
    if (marker == name.npos) return {};
    name.remove_prefix(marker + kMarker.size());
    // A second marker ends the name too: "WorldMiscFenceWorldMiscGate" gives "Fence".
    return std::string(name.substr(0, name.find(kMarker)));
}

Ref<DynamicScript> Attach(Ref<SceneObject> object, DynamicData record, std::string_view operation) {
    const Type* type = FindClass(record.script);
    // Checked before a component is added, so a record with a wrong script name leaves the object
    // as it was.
    if (!type || !type->IsA(TypeOf<DynamicScript>())) {
        Debug::LogError("[Dynamics] {}(). No such script found. Script name was {}", operation, record.script);
        return {};
    }
    if (object->GetComponent(record.script)) {
        Debug::LogWarning("[Dynamics] {}(). Object already has script. Object was {}", operation, object->name);
        return {};
    }
    const auto dynamic = object->AddComponent(record.script).As<DynamicScript>();
    dynamic->Initialize(std::move(record));
    return dynamic;
}

// The range shrinks to the best distance so far, and an equal distance still passes: with a range
// of 50 and candidates at 30, 40 and 30, the first is taken, the second skipped, and the third
// replaces the first.
template <class Filter>
Ref<DynamicScript> Closest(Vec3 position, float range, Filter accepts) {
    Ref<DynamicScript> best;
    for (const Ref<DynamicScript>& candidate : Dynamics::Ensure().AllDynamics) {
        if (!candidate || !candidate->active) continue;
        const Vec3 place = candidate->Object()->Position();
        const float distance = Distance(place, position);
        if (distance > range || !accepts(place)) continue;
        best = candidate;
        range = distance;
    }
    if (best) best->UpdateBoundsCenter();
    return best;
}

}  // namespace

void Dynamics::OnManagerCreate() {
    layer = Layers::Named("Dynamics");
    data = LoadRecordTable("DynamicsVantorData", &DynamicsData::dynamics);
}

void Dynamics::Reset() {
    if (!Initialized()) return;
    // Emptied before the walk, because a destroyed script deregisters itself, which would
    // otherwise erase from the list being walked.
    const auto all = std::exchange(Instance()->AllDynamics, {});
    for (const Ref<DynamicScript>& dynamic : std::views::reverse(all)) {
        if (dynamic) dynamic->Object()->Destroy();
    }
    initialized = false;
}

void Dynamics::ProcessChildren(Ref<SceneObject> root) {
    std::vector<std::string> unknown;
    // A copy, as setting up a child may move it to another parent.
    const auto children = root->Children();
    for (const Ref<SceneObject>& child : std::views::reverse(children)) {
        const std::string dataName = DataNameOf(child->name);
        if (!dataName.empty()) child->name = dataName;
        if (!dataName.empty() && HasData<DynamicData>(dataName)) {
            Attach(child, GetData<DynamicData>(dataName), "ProcessChildren");
        } else if (!std::ranges::count(unknown, child->name)) {
            // Marked children without a record land here too, under their shortened name.
            unknown.push_back(child->name);
        }
    }
    // The names go in as an argument, so braces in one of them are not read as placeholders.
    if (!unknown.empty()) Debug::LogError(fmt::format("{}", fmt::join(unknown, ", ")));
}

Ref<DynamicScript> Dynamics::Create(Ref<SceneObject> object, std::string_view dynamicDataName) {
    if (!object || dynamicDataName.empty()) {
        Debug::LogWarning("[Dynamics] Create() No such object or no dynamic data name.");
        return {};
    }
    if (!HasData<DynamicData>(dynamicDataName)) {
        Debug::LogWarning("[Dynamics] Create(). No such data found in database.");
        return {};
    }
    return Create(object, GetData<DynamicData>(dynamicDataName));
}

Ref<DynamicScript> Dynamics::Create(Ref<SceneObject> object, DynamicData dynamicData) {
    if (object) return Attach(object, std::move(dynamicData), "Create");
    Debug::LogWarning("[Dynamics] Create() No such object or no such DynamicData.");
    return {};
}

void Dynamics::DeRegister(Ref<DynamicScript> dynamic) {
    // Asks for the instance without Ensure, so a script that outlives the manager has nothing to
    // do here.
    if (Instance()) std::erase(Instance()->AllDynamics, dynamic);
}

void Dynamics::AddMaterials(const std::vector<std::shared_ptr<Material>>& materials) {
    auto& known = Ensure().dynamicMaterials;
    for (const std::shared_ptr<Material>& material : materials) {
        // Compared by pointer, so equal but separate materials are both kept.
        if (material && !std::ranges::count(known, material)) known.push_back(material);
    }
}

std::shared_ptr<PhysicsMaterial> Dynamics::GetPhysicsMaterial(std::string_view materialName) {
    return materialName.empty() ? nullptr : Loader::LoadPhysicMaterial(materialName);  // resources stay loaded
}

Ref<DynamicScript> Dynamics::GetTargetInRange(float range, Vec3 position) {
    for (const Ref<DynamicScript>& candidate : Ensure().AllDynamics) {
        if (candidate && candidate->active && Distance(candidate->Object()->Position(), position) <= range)
            return candidate;
    }
    return {};
}

Ref<DynamicScript> Dynamics::GetClosestTargetInRange(float range, Vec3 position) {
    return Closest(position, range, [](Vec3) { return true; });
}

Ref<DynamicScript> Dynamics::GetClosestTargetAutoGuns(Vec3 position, Ref<SceneObject> referenceObject) {
    // Nearness is measured from position, but being ahead from referenceObject, which must not be
    // null.
    return Closest(position, kInfinity,
                   [&](Vec3 place) { return referenceObject->InverseTransformPoint(place).z > 1; });
}

}  // namespace palisk
