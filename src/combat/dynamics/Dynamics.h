// Turns plain scenery into physical, damageable objects by name, and answers which of them is a good target.
#pragma once

#include "combat/dynamics/DynamicScript.h"
#include "framework/database/GameDataObject.h"
#include "framework/managers/Manager.h"

namespace palisk {

class Material;

/// The resource "DynamicsVantorData" with the files in the folder of that name.
class DynamicsData : public GameDataObject {
public:
    std::vector<DynamicData> dynamics;
};

class DynamicsSettings : public Asset {
public:
    bool enabled = true;
};

class Dynamics : public Manager<Dynamics> {
public:
    using MaterialTypes = palisk::MaterialTypes;
    using DeathEffects = palisk::DeathEffects;
    using CollisionEffects = palisk::CollisionEffects;

    static inline int layer = 0;  // "Dynamics"

    /// Sets up each direct child named "WorldMisc" + record name, which may go on with "_..." and a number; the child
    /// is renamed to the record's name. The others stay plain scenery and are listed in one error.
    static void ProcessChildren(Ref<SceneObject> root);
    /// Adds and sets up the behaviour that the record names. Empty, with a log line, when that cannot be done.
    static Ref<DynamicScript> Create(Ref<SceneObject> object, std::string_view dynamicDataName);
    static Ref<DynamicScript> Create(Ref<SceneObject> object, DynamicData dynamicData);

    template <class T>
    static T GetData(std::string_view name) {
        return Ensure().data->Get<T>(name);
    }
    template <class T>
    static bool HasData(std::string_view name) {
        return Ensure().data->Has<T>(name);
    }

    static void Register(Ref<DynamicScript> dynamic) { Ensure().AllDynamics.push_back(dynamic); }
    static void DeRegister(Ref<DynamicScript> dynamic);
    static void AddMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    /// Null for an empty or unknown name.
    static std::shared_ptr<PhysicsMaterial> GetPhysicsMaterial(std::string_view materialName);

    // Target queries, among the active objects. Of two equally near, the one registered later wins.

    /// The first one registered that is in range.
    static Ref<DynamicScript> GetTargetInRange(float range, Vec3 position);
    static Ref<DynamicScript> GetClosestTargetInRange(float range, Vec3 position);
    static Ref<DynamicScript> GetClosestTarget(Vec3 position) { return GetClosestTargetInRange(kInfinity, position); }
    /// Only those more than a metre ahead of the reference object.
    static Ref<DynamicScript> GetClosestTargetAutoGuns(Vec3 position, Ref<SceneObject> referenceObject);

    /// Destroys every registered object.
    static void Reset();

    std::vector<Ref<DynamicScript>> AllDynamics;
    std::shared_ptr<DynamicsData> data;
    std::vector<std::shared_ptr<Material>> dynamicMaterials;  // every material on a dynamic object, once

private:
    void OnManagerCreate() override;
};

}  // namespace palisk
