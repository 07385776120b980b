#pragma once

#include "engine/core/Curve.h"
#include "kart/items/objects/CarriedItemScript.h"

namespace palisk {

/// Grows and shrinks the direct children of its object. It grows in as soon as it is created.
class ShieldAnimationScript : public Component {
public:
    enum class States { In, Out, Idle };

    Curve curveIn;          // scale, from 0 to 1
    Curve curveOut;         // scale, read from 1 back to 0
    float duration = 0.5f;  // seconds
    bool toggleIn = false;  // set either by hand to try the animation
    bool toggleOut = false;
    Event<> OnAnimateInDone;
    Event<> OnAnimateOutDone;  // the object is switched off after it

    void AnimateIn() { Begin(States::In); }
    void AnimateOut() { Begin(States::Out); }
    void Activate(bool animate = false);
    void Deactivate(bool animate = false);

private:
    void OnCreate() override;
    void OnFrame() override;
    void Begin(States next);
    void Scale(float factor);

    States state = States::Idle;
    float time = 0;  // seconds
    std::vector<Ref<SceneObject>> transforms;
};

/// Keeps a kart from zones, bombs and blocks, and makes it too heavy to be shoved, until it has shrunk away.
/// Its first four children are its parts.
class ShieldScript : public CarriedItemScript {
public:
    static constexpr float kMass = 35000;  // kilograms

    void Initialize(Ref<VehicleScript> kart);
    /// Starts its time anew, also when it is already shrinking.
    void Renew();

private:
    void OnFrame() override;
    void SetKartMass(float kilograms);
    void End();

    Ref<ShieldAnimationScript> animation;
    bool hold = false;  // shrinking
    float sourceMass = 0;
};

}  // namespace palisk
