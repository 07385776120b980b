// The one way to hurt things: directly, or everything within a growing sphere.
#pragma once

#include "combat/damage/DamageData.h"
#include "combat/damage/GrowingSphere.h"
#include "framework/database/GameDataObject.h"
#include "framework/managers/Manager.h"

namespace palisk {

/// The resource "DamagesData" with the files in the folder of that name.
class DamagesData : public GameDataObject {
public:
    std::vector<DamageData> damage;
    std::vector<AreaDamageData> areaDamage;
};

/// One area damage. It hands each collider's object one record of the kind AreaDamage, then removes its own object.
class AreaDamageScript : public Component {
public:
    /// Runs the first pass inside the call.
    void Initialize(AreaDamageData areaDamageData);

    AreaDamageData data;
    std::vector<Ref<SceneObject>> damagedList;

private:
    void OnFrame() override;
    void Strike(Ref<SceneObject> targetObject);
};

class Damage : public Manager<Damage, Lifetime::Run> {
public:
    using Types = DamageKind;
    using Results = DamageResult;

    static constexpr float AREADAMAGE_MINMULTIPLIER = 1;
    static constexpr float AREADAMAGE_MAXMULTIPLIER = 2;
    static constexpr float AREADAMAGE_DELAY = 0.1f;  // seconds: the least `delay` of an area's records

    /// Hands the damage to the first IDamageable on the target or above it, and returns the record as that left it.
    /// Without a target or a damageable the result is an empty record.
    static DamageData Object(Ref<SceneObject> sender, Ref<SceneObject> target, float damage, Types type);
    static DamageData Object(DamageData damageData);

    /// Starts the named area damage. It spares the sender and `exclude`: those very objects, not their children.
    static Ref<AreaDamageScript> Area(Vec3 position, Ref<SceneObject> sender, std::string_view type,
                                      std::vector<Ref<SceneObject>> exclude = {});
    /// The record must have been initialised.
    static Ref<AreaDamageScript> Area(AreaDamageData areaDamageData);

    template <class T>
    static T GetData(std::string_view name) {
        return Ensure().data->Get<T>(name);
    }

    static void RegisterAreaDamage(Ref<AreaDamageScript> area) { Ensure().AllAreaDamages.push_back(area); }
    static void DeRegisterAreaDamage(Ref<AreaDamageScript> area) { std::erase(Ensure().AllAreaDamages, area); }

    std::shared_ptr<DamagesData> data;
    std::vector<Ref<AreaDamageScript>> AllAreaDamages;

private:
    void OnManagerCreate() override;
};

}  // namespace palisk
