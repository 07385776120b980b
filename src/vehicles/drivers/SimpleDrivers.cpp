/*
 * Fills the shared controls directly each frame, from random choices, the car's speed or the
 * machine's input, without a path or a target.
 */
#include "vehicles/drivers/SimpleDrivers.h"

#include "engine/input/Input.h"
#include "framework/game/Game.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(EmptyVehicleControllerScript, VehicleControllerScript);
REGISTER_CLASS(CarFinishedControllerScript, VehicleControllerScript);
REGISTER_CLASS(CarUserDefaultControllerScript, VehicleControllerScript);

namespace {

float RandomSide() { return Random::Range(0, 2) == 0 ? -1 : 1; }

}  // namespace

void EmptyVehicleControllerScript::OnFrame() {
    verAxis = -1;
    // Drawn anew each frame, which makes the wheel flap.
    horAxis = RandomSide();
    horAxisAsBool = drift = true;
}

void CarFinishedControllerScript::Initialize() {
    Reset();
    settings = GetComponent<VehicleScript>()->settings;
    // Drawn once, so the spin keeps its direction until the car stops.
    horAxis = RandomSide();
    horAxisAsBool = true;
}

void CarFinishedControllerScript::OnFrame() {
    // Braking ends at a speed of 1, because holding -1 any longer would drive the car backwards.
    verAxis = settings->currentSpeed > 1 ? -1 : 0;
    drift = settings->currentSpeedPerc > 0.1f;
}

void CarUserDefaultControllerScript::Initialize() { settings = GetComponent<VehicleScript>()->settings; }

void CarUserDefaultControllerScript::OnFrame() {
    // Returning early leaves the controls at their last values.
    if (Game::state.paused || Game::state.frozen) return;
    horAxis = Input::GetAxis("Horizontal");
    verAxis = Input::GetAxis("Vertical");
    horAxisAsBool = horAxis != 0;
    verAxisAsBool = verAxis != 0;
    primaryFire = Input::GetButton("Fire1");
    secondaryFire = Input::GetButton("Fire2");
    drift = Input::GetKey(Key::LeftShift);
    // Has to follow the axes, because WantsRearView reads verAxis.
    backwardCamera = WantsRearView(settings->currentSpeed);
}

}  // namespace palisk
