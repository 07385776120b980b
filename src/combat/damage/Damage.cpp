/*
 * Delivers damage either straight to one target or through a sphere that can grow over several
 * frames. Area puts a record on a new object, whose script looks up the colliders within the
 * present radius and calls Strike for them. Strike drops objects that were struck before or are
 * excluded and sends the rest through Damage::Object, so both ways end in the victim's own Damage
 * method.
 */
#include "combat/damage/Damage.h"

#include <ranges>

#include "combat/RecordTable.h"
#include "combat/effects/Effects.h"
#include "engine/physics/Physics.h"
#include "framework/game/Game.h"

namespace palisk {

REGISTER_CLASS(DamagesData, GameDataObject, damage, areaDamage);
REGISTER_CLASS(AreaDamageScript, Component);
REGISTER_MANAGER(Damage);

void Damage::OnManagerCreate() {
    data = LoadRecordTable("DamagesData", &DamagesData::damage, &DamagesData::areaDamage);
}

DamageData Damage::Object(Ref<SceneObject> sender, Ref<SceneObject> target, float damage, Types type) {
    DamageData record;
    record.type = type;
    record.sender = sender;
    record.target = target;
    record.damage = damage;
    return Object(std::move(record));
}

DamageData Damage::Object(DamageData damageData) {
    const auto victim = damageData.target ? damageData.target->GetComponentInParent<IDamageable>() : nullptr;
    if (!victim) return {};
    // The victim gets this local record by reference and may change it, so a caller must read the
    // returned record, not the one it passed in.
    damageData.destroyed = victim->Damage(damageData);
    return damageData;
}

Ref<AreaDamageScript> Damage::Area(Vec3 position, Ref<SceneObject> sender, std::string_view type,
                                   std::vector<Ref<SceneObject>> exclude) {
    AreaDamageData record = GetData<AreaDamageData>(type);
    record.position = position;
    record.sender = sender;
    record.exclude = std::move(exclude);
    record.Initialize();
    return Area(std::move(record));
}

Ref<AreaDamageScript> Damage::Area(AreaDamageData areaDamageData) {
    const auto area = SceneObject::Create("AreaDamage", Effects::Parent())->AddComponent<AreaDamageScript>();
    area->Initialize(std::move(areaDamageData));
    return area;
}

void AreaDamageScript::Initialize(AreaDamageData areaDamageData) {
    data = std::move(areaDamageData);
    if (data.sender) data.exclude.push_back(data.sender);
    damagedList.clear();
    Object()->SetPosition(data.position);
    if (!data.animate) data.minDistance = data.radius = data.maxDistance;
    // Without a delay or a pause, an area that is not animated is already over when Area returns.
    OnFrame();
}

void AreaDamageScript::OnFrame() {
    if (Game::state.paused) return;
    if (data.delay > 0) {
        Time::CountDown(data.delay);
        return;
    }
    const auto colliders = Physics::OverlapSphere(data.position, data.radius, Effects::layerMask);
    for (const Ref<Collider>& collider : std::views::reverse(colliders)) {
        // An earlier strike may have destroyed something further on in this list.
        if (collider) Strike(collider->Object());
    }
    if (data.Grow(Time::Delta()) || !data.animate) {
        Damage::DeRegisterAreaDamage(this);
        Object()->Destroy();
    }
}

void AreaDamageScript::Strike(Ref<SceneObject> targetObject) {
    // The check is by object, so a victim with three collider objects gets three records.
    if (std::ranges::count(damagedList, targetObject) || std::ranges::count(data.exclude, targetObject)) return;
    if (!targetObject->GetComponentInParent<IDamageable>()) return;
    damagedList.push_back(targetObject);

    DamageData record;
    record.type = DamageKind::AreaDamage;
    record.sender = data.sender;
    record.target = targetObject;
    // On a first pass with a radius of 5, a target 4 m away gets 16 / 25 = 0.64 of the damage.
    record.damage = data.damage * (data.relativeDamage ? data.RimFactor(targetObject->Position()) : 1);
    // With 0.05 of 0.3 s left the delay is 0.25; on the first pass it is the minimum.
    record.delay = std::max(Damage::AREADAMAGE_DELAY, data.sourceLifeTime - data.lifeTime);
    Damage::Object(std::move(record));
}

}  // namespace palisk
