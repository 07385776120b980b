/*
 * Makes a damage record from a physics contact, and can write a record to the error log.
 */
#include "combat/damage/DamageData.h"

#include "engine/physics/Contact.h"
#include "framework/debug/Debug.h"

namespace palisk {

DamageData DamageData::FromContact(const Contact& contact, Ref<SceneObject> target) {
    DamageData record;
    record.type = DamageKind::Collision;
    record.sender = contact.object;
    record.target = target;
    // Only the speed along the first point's normal counts: 4 m/s with a body of 1200 kg gives
    // 4800.
    if (contact.body) record.damage = Dot(contact.points[0].normal, contact.relativeVelocity) * contact.body->Mass();
    return record;
}

void DamageData::ToStringFull() const {
    Debug::LogError("[DamageData] type: {0} - sender: {1} - target: {2} - damage: {3}", ToString(type),
                    sender ? sender->name : "", target ? target->name : "", damage);
}

}  // namespace palisk
