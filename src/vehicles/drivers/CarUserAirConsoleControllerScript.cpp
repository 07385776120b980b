/*
 * Turns phone buttons and keyboard into a kart's controls, and lets an autopilot take over the
 * steering when the kart avoids something or points too far off its target. Drive reads steering,
 * then pedals, then triggers, because the pedals use the brake and double press found by the
 * steering. The path following runs on every driven frame, but its steering reaches the wheels
 * only under autopilot; otherwise the player's left or right does.
 */
#include "vehicles/drivers/CarUserAirConsoleControllerScript.h"

#include "controller/players/zAirConsoleUser.h"
#include "engine/input/Input.h"
#include "framework/game/Game.h"

namespace palisk {

REGISTER_CLASS(CarUserAirConsoleControllerScript, PathDriverScript);

namespace {

constexpr float kAutoPilotAngle = 80;           // degrees off the target
constexpr float kDisabledAutoPilotAngle = 150;  // degrees
constexpr float kLaneChangeSpeed = 10;          // metres per second, under autopilot
constexpr float kDoublePressTime = 0.2f;        // seconds

}  // namespace

CarUserAirConsoleControllerScript::CarUserAirConsoleControllerScript()
    : PathDriverScript({.helperMinForwardOffset = 5,
                        .helperMaxForwardOffset = 17.5f,
                        .maxSteerAngle = 15,
                        .edgeNudge = 0.2f,
                        .forceEvadeMultiplier = 0.3f,
                        .bendBrakeAngle = 45,
                        .openRoadReach = 0,
                        .brakesWhenPinnedLeft = false}) {
    allowEvade = true;
}

void CarUserAirConsoleControllerScript::Initialize() {
    PathDriverScript::Initialize();
    // The vehicle must have its user by now, as it is used at once and on each later read of the
    // buttons.
    airConsoleUser = carScript->airConsoleUser;
    airConsoleUser->Input.AllowShake(true);
}

void CarUserAirConsoleControllerScript::OnFrame() {
    if (raceStates == RaceStates::Unstuck) {
        // The player's buttons are not read while the kart works itself free.
        autoPilot = true;
        WorkFree(false);
        horAxis = targetHorAxis;
    } else if (!CheckStuck()) {
        Drive();
    } else if (raceStates == RaceStates::Race) {
        // Stuck in plain racing, the kart is put back onto the race path at once; in another state
        // it first tries to get free.
        carScript->Relocate(VehicleScript::RelocateTypes::ClosestPoint);
    } else {
        raceStates = RaceStates::Unstuck;
    }
}

void CarUserAirConsoleControllerScript::Drive() {
    const bool avoiding = raceStates == RaceStates::Avoid;
    if (avoiding) LeaveAvoidWhenPast();
    // At 100 degrees off the target the autopilot steers, but where a trigger has disabled it the
    // player keeps the wheel up to 150. Avoiding switches it on in either case.
    autoPilot = avoiding || std::abs(steerAngle) > (disableAutoPilot ? kDisabledAutoPilotAngle : kAutoPilotAngle);
    ReadSteering();
    ReadPedals();
    ReadTriggers();

    LookAhead(autoPilot);
    steerHelper->SetRotation(LookRotation(helperSegment->forward));
    if (allowBraking && IsMyTurn()) {
        brake = IsWayBlocked();
        verAxisAsBool = !brake;
        verAxis = brake ? 0 : 1;
    }
    SteerToTarget();
    if (!avoiding) ReturnToOwnLane();
    horAxis = autoPilot ? targetHorAxis : rawHorAxis;
}

// Each press stores its time, so presses at 1.00 and 1.15 seconds count as a double, and so does a
// third at 1.30.
bool CarUserAirConsoleControllerScript::IsKeyPressedAgain() {
    if (Input::GetButtonUp("Horizontal") || !Input::GetButtonDown("Horizontal")) return false;
    return Time::Now() - std::exchange(lastTime, Time::Now()) <= kDoublePressTime;
}

void CarUserAirConsoleControllerScript::ReadSteering() {
    const zAirConsoleInput& pad = airConsoleUser->Input;
    // Once a double press is found, holding the key is enough to keep it.
    horizontalDouble = (horizontalDouble ? Input::GetButton("Horizontal") : IsKeyPressedAgain()) ||
                       pad.GetButtonDouble("right") || pad.GetButtonDouble("left");
    const bool right = pad.GetButton("right");
    const bool left = pad.GetButton("left");
    // Left and right together brake, and they cancel out in rawHorAxis, so the kart brakes
    // straight ahead.
    brake = (right && left) || pad.GetButton("brake");
    rawHorAxis = int(right) - int(left);
    // Steering also shifts the lane: 10 metres per second is 0.2 m in a frame of 0.02 s.
    helperHorOffset += rawHorAxis * kLaneChangeSpeed * Time::Delta();
    if (const float keys = Input::GetAxis("Horizontal"); keys != 0) {
        rawHorAxis = Sign(keys);
        helperHorOffset += keys;
    }
    horAxisAsBool = rawHorAxis != 0;
}

void CarUserAirConsoleControllerScript::ReadPedals() {
    const float keys = Input::GetAxis("Vertical");
    // Without input the kart drives at full throttle. This comes before the bend brake is added,
    // so braking for a bend does not turn the throttle to -1 as the brake button does.
    verAxis = brake ? -1 : keys != 0 ? keys : 1;
    verAxisAsBool = true;
    brake |= UpdateBendBrake();
    // The request is tested first so that it is cleared on each read; further along the chain,
    // another reason to drift could leave it standing.
    drift = std::exchange(driftOverride, false) || DriftAngle() > maxDriftAngle || horizontalDouble ||
            airConsoleUser->Input.GetButton("drift");
    backwardCamera = WantsRearView(settings->currentSpeed);
}

void CarUserAirConsoleControllerScript::ReadTriggers() {
    const zAirConsoleInput& pad = airConsoleUser->Input;
    // An item is used on release of the button and only if there is one, while the two fire
    // controls below stay on as long as theirs are held.
    use =
        carScript->currentItem && (pad.GetButtonUp("use") || (!Game::platform.isMobile && Input::GetButtonUp("Fire1")));
    primaryFire = Input::GetButton("Fire1") || pad.GetButton("fire1");
    secondaryFire = Input::GetButton("Fire2") || pad.GetButton("fire2");
}

}  // namespace palisk
