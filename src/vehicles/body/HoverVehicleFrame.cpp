// The per-frame step of HoverVehicleScript.
#include "camera_audio/cameras/CameraScript.h"
#include "engine/input/Input.h"
#include "framework/flow/ChallengeData.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/HoverVehicleScript.h"
#include "vehicles/effects/VehicleEffects.h"

namespace palisk {
namespace {

constexpr float kSteerDeadZone = 0.1f;
constexpr float kWheelTurnRate = 5;     // full locks per second
constexpr float kWheelTurnKept = 0.8f;  // a frame, with the controls let go
constexpr float kWheelSpin = 60;        // degrees a metre: slower than true, or the wheels would strobe
constexpr float kSkiddingGrip = 15;
constexpr float kBrakingThrottle = -0.1f;
constexpr float kOverturned = 0.3f;  // how far up the roof still points
constexpr float kSettled = 1;        // m/s and rad/s: an overturned car is righted once it has come to rest
constexpr float kFallenDepth = -35;  // metres

// False without a challenge and in any state but these two.
bool HasRoundBegun() {
    const ChallengeData* round = Challenges::challengeData.get();
    return round && (round->state == Challenges::States::Active || round->state == Challenges::States::Finished);
}

}  // namespace

void HoverVehicleScript::UpdateSpecific() {
    // Signed, so it is negative in reverse. It is set before the wheels, gears and banking below,
    // which all read it.
    settings->currentSpeed = Dot(rigidBody->Velocity(), Object()->Forward());
    settings->currentSpeedPerc = settings->currentSpeed / settings->maxSpeed;
    PoseWheels();
    ShiftGear();
    Bank();
    if (Vehicles::IsUserController(controller->type)) {
        UpdateRearView();
        ReadDebugKeys();
    }
    // A wreck still turns its wheels and answers the camera, but its parts, nitro and rescue stand
    // still until Respawn clears the flag.
    if (destroyed) return;

    UpdateParts();
    effects->Update(vehicleAdjGrip < kSkiddingGrip, controller->verAxis < kBrakingThrottle);
    verticalOffset = effects->rayCastHit.distance;
    UpdateNitro();
    RescueWhenLost();
    StopWhenStuck();
}

void HoverVehicleScript::PoseWheels() {
    const float steering = controller->horAxis;
    if (std::abs(steering) > kSteerDeadZone) {
        // Moves towards -1 or 1, so going from straight ahead to full lock takes 0.2 seconds.
        vehicleWheelTurn = MoveTowards(vehicleWheelTurn, Sign(steering), Time::Delta() * kWheelTurnRate);
    }
    if (!controller->horAxisAsBool) vehicleWheelTurn *= kWheelTurnKept;
    // The remainder keeps the angle within one turn, so it does not lose precision as the distance
    // grows.
    vehicleWheelSpin = std::fmod(vehicleWheelSpin + settings->currentSpeed * kWheelSpin * Time::Delta(), 360.0f);

    float angle = settings->maxWheelTurn * steering;
    // A computer driver's steering is shown as it is; for others the angle is eased towards its
    // goal, as keys jump from nothing to full.
    if (controller->type != VehicleControllers::AI) {
        const float wanted = settings->maxWheelTurn * vehicleWheelTurn * settings->turnMultiplier;
        angle = settings->previousWheelTurn = Lerp(settings->previousWheelTurn, wanted, Time::Delta() * kWheelTurnRate);
    }
    const Quat front = Euler(vehicleWheelSpin, angle, 0);
    const Quat rear = Euler(vehicleWheelSpin, 0, 0);
    // Relies on FindWheels putting the two front wheels first.
    for (std::size_t i = 0; i < wheelList.size(); ++i) wheelList[i].object->SetLocalRotation(i < 2 ? front : rear);
}

// Gears split the top speed into maxGear + 1 equal bands. With a maxGear of 4, second gear shifts
// up above 0.4 of top speed, and only under throttle, but down below 0.2. The gap keeps the
// gearbox from hopping to and fro.
void HoverVehicleScript::ShiftGear() {
    const float share = settings->currentSpeedPerc;
    const float gearSwitch = float(currentGear) / (maxGear + 1);
    if (share > gearSwitch) {
        if (controller->verAxis > 0 && currentGear <= maxGear) {
            ++currentGear;
            OnGearUp();
        }
    } else if (currentGear > 1 && share < float(currentGear - 1) / (maxGear + 1)) {
        --currentGear;
        OnGearDown();
    }
    // Uses the limit from before any shift in this frame. In second gear of that example, a share
    // of 0.3 gives 0.75 * 1.4 = 1.05.
    engineRPM = std::abs(share / gearSwitch) * (gearSwitch + 1);
}

void HoverVehicleScript::Bank() {
    Vec3 angles = settings->bankingVector;
    if (!settings->bankingOverride[2]) {
        angles.z = settings->sourceBankingVector.z * rigidBody->AngularVelocity().y * settings->currentSpeedPerc;
    }
    // Tilts only the model, from the rest pose BuildBody stored; the rigid body keeps its own
    // rotation.
    vehicle->SetLocalRotation(sourceRotation * Euler(angles));
}

void HoverVehicleScript::UpdateRearView() {
    if (!allowInput || Input::GetKey(Key::LeftShift) || Input::GetKey(Key::LeftAlt)) return;
    const Ref<CameraScript> camera = ViewCamera();
    // The chase record outlives its mode, so the mode is asked too: the free camera must not be snatched back.
    if (!camera || camera->cameraData->state != CameraStates::Car || camera->car->target != vehicle) return;
    const bool backward = controller->backwardCamera;
    // Applies a preset only when it differs from the current one, so the camera is not set anew
    // each frame.
    if (camera->cameraData->settings != (backward ? data->cameraBackwardSetting : data->cameraSetting)) {
        ApplyViewPreset(backward);
    }
}

void HoverVehicleScript::UpdateNitro() {
    if (nitro && !nitroData.Update()) ResetNitro();
}

// One wheel on the street is enough to call off the rescue. A roof height of 0.3 means a tilt of
// about 73 degrees, and both speeds must be low, so a car still tumbling is left alone.
void HoverVehicleScript::RescueWhenLost() {
    if (hovering) return;
    const bool overturned = Object()->Up().y < kOverturned && Length(rigidBody->Velocity()) <= kSettled &&
                            Length(rigidBody->AngularVelocity()) <= kSettled;
    const bool fallen = race->enabled && race->relativeDeltaHeight <= kFallenDepth;
    if (overturned || fallen) Relocate(RelocateTypes::ClosestPoint);
}

void HoverVehicleScript::StopWhenStuck() {
    // Without the test of the round, computer cars waiting at the start would count as stuck.
    if (controller->type != VehicleControllers::AI || !race->enabled || !HasRoundBegun()) return;
    if (race->stuckTest.Update(vehicle->Position())) Relocate(RelocateTypes::WaypointOffset);
}

}  // namespace palisk
