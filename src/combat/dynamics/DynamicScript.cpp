/*
 * Turns an object into registered physical scenery, then passes contacts, damage and death on as
 * events. Initialize takes the record in, builds the physics and registers last; the other methods
 * work on that record. Deactivate only hides the object and leaves it registered, so that Respawn
 * can bring it back, while Destroy removes it for good.
 */
#include "combat/dynamics/DynamicScript.h"

#include "combat/dynamics/Dynamics.h"
#include "combat/effects/Decals.h"
#include "engine/render/MeshRenderer.h"
#include "framework/extensions/ObjectExtensions.h"

namespace palisk {

REGISTER_CLASS(DynamicScript, Component);

void DynamicScript::Initialize() {
    std::string& name = Object()->name;
    // Renames the object itself: "FuelDrum12" becomes "FuelDrum". A name of digits only becomes
    // empty, as npos + 1 is 0.
    name.erase(name.find_last_not_of("0123456789") + 1);
    Initialize(Dynamics::GetData<DynamicData>(name));
}

void DynamicScript::Initialize(DynamicData dynamicData) {
    // Ensured first, since creating the manager sets the layer used below.
    const Ref<SceneObject> manager = Dynamics::Ensure().Object();
    data = std::move(dynamicData);
    data.Initialize();
    data.physicsData.Initialize(*this);
    for (const Ref<MeshRenderer>& renderer : Object()->GetComponentsInChildren<MeshRenderer>()) {
        Dynamics::AddMaterials(renderer->SharedMaterials());
    }
    ObjectExtensions::SetLayerRecursively(Object(), Dynamics::layer);
    if (data.reParent) Object()->SetParent(manager);
    UpdateBoundsCenter();
    Dynamics::Register(this);
}

void DynamicScript::UpdateBoundsCenter() {
    const auto renderer = Object()->GetComponentInChildren<MeshRenderer>();
    data.boundsCenter = renderer ? renderer->WorldBounds().center : Object()->Position();
}

void DynamicScript::Unfreeze() {
    const DynamicPhysicsData& physics = data.physicsData;
    if (physics.type == DynamicPhysicsData::Types::StaticDynamic && physics.rigidBody)
        physics.rigidBody->SetConstraints(Freeze::None);
}

void DynamicScript::OnContactBegin(const Contact& contact) {
    Unfreeze();
    // A single None anywhere in the list silences the event, but the body is already unfrozen.
    if (!std::ranges::count(data.onCollision, CollisionEffects::None, &DynamicCollisionData::effect))
        OnCollision(contact);
}

bool DynamicScript::Damage(DamageData& damageData) {
    // Raised before the health changes, so a handler can still alter the damage that is taken off.
    OnDamage(damageData);
    return data.SetHealth(damageData);
}

bool DynamicScript::Die(DamageData& damageData) {
    OnDie(damageData);
    return false;
}

void DynamicScript::Respawn() {
    Activate();
    data.Reset();
}

void DynamicScript::Activate() { Object()->SetActive(active = true); }

void DynamicScript::Deactivate() {
    // Hidden, its marks would never age, and would stay out of their pools.
    for (const Ref<DecalScript>& mark : Object()->GetComponentsInChildren<DecalScript>()) mark->Destroy();
    // Has to come before the hiding, which would take the children along.
    ObjectExtensions::UnparentChildrenWithDestroyOnParticles(Object());
    Object()->SetActive(active = false);
}

void DynamicScript::Destroy() {
    Dynamics::DeRegister(this);
    Object()->Destroy();
}

// Covers objects destroyed by other ways than Destroy; after Destroy, the second removal finds
// nothing to erase.
void DynamicScript::OnDestroy() { Dynamics::DeRegister(this); }

}  // namespace palisk
