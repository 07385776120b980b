#pragma once

#include "kart/weapons/Muzzle.h"

namespace palisk {

class Material;
class VehicleScript;

/// A fitting in a car's template, not a mounted weapon: "DrillHead", "DrillTracks" and four small drills, all moving
/// with the car's speed.
class DrillExtraScript : public Component {
public:
    float speed = 45;  // half the degrees that a small drill turns in a sixtieth of a second, at top speed

    /// The car's set-up calls this once it has its hull. Throws when a part is missing.
    void Initialize(Ref<VehicleScript> kart);

private:
    void OnFrame() override;

    Ref<VehicleScript> carScript;
    std::shared_ptr<Material> tracksMaterial;
    std::vector<Ref<SceneObject>> drills;
};

/// Hurts what the head runs into, the more the faster its kart goes.
class DrillHeadCollisionScript : public Component, public IContactListener {
public:
    float speed = 45;  // degrees in a sixtieth of a second, at top speed

    void Initialize(Ref<VehicleScript> kart);

private:
    void OnPhysicsStep() override;
    /// Physics forgets the pair whenever the kart is a wreck.
    void OnEnable() override { IgnoreOwnKart(); }
    void OnContactBegin(const Contact& contact) override;
    void IgnoreOwnKart() const;

    Ref<VehicleScript> vehicleScript;
    Ref<MeshCollider> meshCollider;
    WeaponSound bump;
    Vec3 localPosition;  // at rest
    Quat localRotation;
    float rotation = 0;  // degrees
};

}  // namespace palisk
