/*
 * Releases a driver's controls when it is reset or destroyed, and decides on the rear view.
 */
#include "vehicles/drivers/VehicleControllerScript.h"

#include "engine/input/Input.h"

namespace palisk {

REGISTER_CLASS(VehicleControllerScript, Component);

// The raw axes keep their values too.
void VehicleControllerScript::Reset() {
    verAxis = horAxis = 0;
    backwardCamera = drift = driftOverride = verAxisAsBool = horAxisAsBool = brake = use = false;
}

void VehicleControllerScript::Destroy() {
    Reset();
    SetEnabled(false);
    DestroyComponent();
}

bool VehicleControllerScript::WantsRearView(float currentSpeed) const {
    constexpr float kReversing = -5;  // metres per second
    // This pair of keys comes first, so it suppresses the rear view even while reversing or
    // holding C.
    if (Input::GetKey(Key::LeftShift) && Input::GetKey(Key::LeftAlt)) return false;
    return (currentSpeed <= kReversing && verAxis < 0) || Input::GetKey(Key::C);
}

}  // namespace palisk
