// The tokens on the road. A template's child 0 is the token, with one mesh whose size sets the reach of the trigger;
// child 1, if there is one, is its shadow.
#pragma once

#include "engine/physics/Physics.h"
#include "kart/penalties/IKartListener.h"
#include "kart/pickups/PickUpData.h"

namespace palisk {

class Camera;

/// Grows in, bobs and spins until a racing car touches it; then it comes back after a while, or is destroyed.
class PickUpScript : public Component, public IKartListener {
public:
    PickUpData data;

    /// Stands it on the ground that was hit, or where the record says when none was.
    void Initialize(PickUpData record, const RayHit& ground);
    void Enable();
    void Disable();
    void Reset() { Enable(); }
    void Destroy();

protected:
    /// Runs once the token is in place and has its trigger.
    virtual void InitializeSpecific(Vec3 groundNormal) = 0;
    virtual void PlaySound(Ref<SceneObject> car) const = 0;
    /// Makes an object show, turn and grow with the token.
    void AddPart(Ref<SceneObject> object);

    Ref<SceneObject> pickUp;  // the token
    Ref<SphereCollider> sphereCollider;

private:
    struct Part {
        Ref<SceneObject> object;
        Vec3 sourceScale;
    };

    void OnFrame() override;
    void OnDestroy() override;
    void OnKartEnter(Ref<VehicleScript> car) override;
    void OnKartExit(Ref<VehicleScript>) override {}

    bool MayBeCollectedBy(const VehicleScript& car) const;
    void Show(bool on);
    void RespawnDelay();
    void Hover();
    void Grow();

    std::vector<Part> parts;
    Vec3 sourcePosition;   // where the token rests
    float timeOffset = 0;  // seconds: a row of tokens bobs in a wave
};

/// The kind that the manager makes. One that draws a mesh on its root faces each camera.
class PickUpDefaultScript : public PickUpScript {
    void InitializeSpecific(Vec3 groundNormal) override;
    void PlaySound(Ref<SceneObject> car) const override;
    void FaceCamera(Camera& camera);
};

/// For a template to carry itself: always animated, without a shadow, and with its trigger round the token.
class PickUpSimpleScript : public PickUpScript {
    void InitializeSpecific(Vec3 groundNormal) override;
    void PlaySound(Ref<SceneObject> car) const override;
};

}  // namespace palisk
