#pragma once

#include "engine/physics/Contact.h"

namespace palisk {

class ParticleSystem;
class VehicleScript;

/// A solid obstacle dropped behind a kart. It crumbles with age, or when a shielded kart reaches its trigger.
class BlockScript : public Component, public IContactListener, public ITriggerListener {
public:
    float lifeTime = 12;  // seconds

    void Initialize(Ref<VehicleScript> owner);

private:
    void OnFrame() override;
    void OnContactBegin(const Contact& contact) override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void PassThroughOwner(bool pass);
    void PlayOnOwner(std::string_view sound, float volume) const;
    void Break();
    void Fling(Ref<SceneObject> piece) const;

    Ref<VehicleScript> vehicleScript;
    Ref<RigidBody> rigidBody;
    Ref<ParticleSystem> particleDust;
};

/// An unseen weight that falls on a new block and is gone at its first touch.
class BlockCollisionHelperScript : public Component, public IContactListener {
public:
    void Initialize(Ref<VehicleScript> owner);

private:
    void OnContactBegin(const Contact&) override { Object()->Destroy(); }
};

}  // namespace palisk
