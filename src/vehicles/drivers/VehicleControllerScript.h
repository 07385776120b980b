#pragma once

#include "engine/core/Component.h"
#include "framework/game/VehicleControllers.h"

namespace palisk {

/// Base of every driver, on the vehicle's root object. Phone, keyboard and computer all fill the same controls, and
/// nothing else looks past them. A driver runs ahead of its vehicle each frame; while disabled its controls stay put.
class VehicleControllerScript : public Component {
public:
    VehicleControllers type = VehicleControllers::Empty;  // set after Initialize

    float verAxis = 0;  // throttle: -1 back, 1 ahead
    float horAxis = 0;  // steering: -1 left, 1 right
    float rawVerAxis = 0;
    float rawHorAxis = 0;
    bool verAxisAsBool = false;
    bool horAxisAsBool = false;
    bool brake = false;
    bool use = false;  // the held item
    bool drift = false;
    bool driftOverride = false;  // asks for one frame of drift
    bool backwardCamera = false;
    bool primaryFire = false;
    bool secondaryFire = false;
    bool specialFire = false;
    Ref<SceneObject> steerHelper;  // what it steers towards, if anything

    virtual void Initialize() { Reset(); }
    /// Lets go of everything but the triggers.
    virtual void Reset();
    virtual void Destroy();
    /// How far ahead the driver is looking, in metres; 0 for all but the phone driver.
    virtual float GetHelperForwardOffset() const { return 0; }
    virtual void DisableAutoPilot(bool) {}

protected:
    /// Whether the machine's keys, or reversing, ask for the rear view.
    bool WantsRearView(float currentSpeed) const;

private:
    int Priority() const override { return -1; }
};

}  // namespace palisk
