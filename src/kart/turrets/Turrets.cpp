/*
 * Turns a named entry of the shared text into a turret in the scene and keeps the list of live
 * ones. AddTurret reads the entry, adds the script class to a pooled template and hands the data
 * over; a turret takes itself off the list when it goes.
 */
#include "kart/turrets/Turrets.h"

#include "combat/RecordTable.h"
#include "engine/core/Log.h"
#include "framework/resources/Pools.h"
#include "framework/textdata/ParseUtils.h"
#include "framework/textdata/SharedData.h"
#include "kart/turrets/TurretScript.h"
#include "kart/weapons/DravoWeaponData.h"

namespace palisk {

REGISTER_MANAGER(Turrets);

namespace {

TurretData Read(const Dictionary& entry) {
    TurretData data;
    ParseUtils::ParseDictionaryToClass(entry, data);
    if (const DicEntry* name = entry.Find("template")) data.templateName = name->S();
    data.sourceHealth = data.health;
    data.rof = data.sourceRof = data.rof / kWeaponTicksPerSecond;
    // The charge read becomes the goal and leaves 0 behind, because a turret starts without spin.
    data.sourceCharge = std::exchange(data.charge, 0.0f) / kWeaponTicksPerSecond;
    data.sourceAmmo = data.ammo;
    data.sourceLifeTime = data.lifeTime;
    return data;
}

}  // namespace

Ref<TurretScript> Turrets::AddTurret(std::string_view type, Vec3 position, Vec3 direction, const HitData& hitData,
                                     Ref<SceneObject> target, Ref<SceneObject> sender) {
    Turrets& manager = Ensure();
    const DicEntry* entry = SharedData::shared["Turrets"].D().Find(type);
    if (!entry) return {};
    TurretData data = Read(entry->D());
    data.startPosition = position;
    data.endPosition = hitData.result ? hitData.position : position;
    data.direction = direction;
    data.target = target ? target : hitData.sceneObject;
    data.sender = sender;

    const Ref<SceneObject> object = Pools::GetObjectFromPool("Turrets/", data.templateName + "_Prefab", true);
    if (!object) return {};
    object->SetParent(manager.Object());
    // An entry "RocketsTurret" that names no script gives "RocketsTurretScript".
    const std::string className = fmt::format("{}Script", IsNamed(data.script) ? data.script : type);
    const auto turret = object->AddComponent(className).As<TurretScript>();
    if (!turret) {
        Log::Missing("record", className);
        // Otherwise the bare template would stay in the scene.
        object->Destroy();
        return {};
    }
    turret->Initialize(std::move(data));
    manager.allTurrets.push_back(turret);
    return turret;
}

void Turrets::DeRegister(Ref<TurretScript> turret) {
    // Asks Instance, not Ensure, so a turret that goes down with the manager does not call up a
    // new one.
    if (Instance()) std::erase(Instance()->allTurrets, turret);
}

void Turrets::SetActive(bool state) {
    // Nothing that SetActive calls may add or deregister a turret, as that would upset this loop.
    for (const Ref<TurretScript>& turret : Ensure().allTurrets) turret->SetActive(state);
}

void Turrets::Reset() {
    if (Initialized()) ParentObject()->DestroyNow();
}

}  // namespace palisk
