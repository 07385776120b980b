// The physics step of HoverVehicleScript.
#include "engine/physics/Physics.h"
#include "framework/debug/Debug.h"
#include "framework/utils/MathUtils.h"
#include "vehicles/body/HoverVehicleScript.h"
#include "vehicles/drivers/VehicleRubberBandData.h"

namespace palisk {
namespace {

// What is left after each step.
constexpr float kYawKept = 0.6324555f;
constexpr float kCreepKept = 0.5477226f;
constexpr float kSlowTumbleKept = 0.83666f;

constexpr float kCreepSpeed = 0.3f;           // metres per second
constexpr float kSlowTumble = 0.7f;           // radians per second
constexpr float kDeadZone = 0.01f;            // of throttle and steering
constexpr float kReverseShare = -0.5f;        // of the top speed
constexpr float kFullSteeringShare = 0.225f;  // of the top speed; below it the steering fades out
constexpr float kLeastTurnGain = 0.05f;
constexpr float kComputerDriftTurn = 2;
constexpr float kPlayerDriftTurn = 1.5f;
constexpr float kGripRecovery = 0.6f;  // a step
constexpr float kRightingSpeed = 3.5f;
constexpr float kRightingStability = 0.5f;

}  // namespace

void HoverVehicleScript::FixedUpdateSpecific() {
    RigidBody& body = *rigidBody;
    const float speed = Dot(body.Velocity(), Object()->Forward());
    // Counts the contacts of the step before, as ApplySprings renews them further down. Three of
    // four wheels give 0.75, which weakens engine, steering and grip alike. FindWheels demands two
    // front wheels, so the divisor is not zero.
    powerCoeff = float(std::ranges::count_if(wheelList, &VehicleWheel::onGround)) / wheelList.size();
    if (hovering) body.SetAngularVelocity(body.AngularVelocity() * Vec3(1, kYawKept, 1));
    // Stops a car that stands on all its wheels from creeping; with a wheel in the air it may
    // still slide or roll.
    if (std::abs(speed) < kCreepSpeed && powerCoeff == 1) body.SetVelocity(body.Velocity() * kCreepKept);

    ApplySprings();
    TriggerDrift();
    if (powerCoeff > 0) {
        Drive(speed);
        Steer(speed);
    }
    if (!hovering) RightInTheAir();

    // Kept for RestoreVelocity, which can take the car back to the state of this step.
    storedVelocity = body.Velocity();
    storedAngularVelocity = body.AngularVelocity();
    storedRotation = Object()->Rotation();
}

void HoverVehicleScript::ApplySprings() {
    const Vec3 up = Object()->Up();
    // Starts false and turns true with the first wheel that finds the street, so it means at least
    // one contact.
    hovering = false;
    for (VehicleWheel& wheel : wheelList) {
        const Vec3 hub = Object()->TransformPoint(wheel.hub);
        const float reach = wheel.radius + settings->hoverOffset;
        Debug::DrawLine(hub, hub - up * reach);
        const RayHit road = Physics::Raycast(Ray(hub, -up), reach, Layers::Bit(VehicleLayers::kStreet));
        wheel.onGround = bool(road);
        // Lets the wheel hang down to the road. With a radius of 0.35 and the road 0.4 below the
        // hub, it drops by 0.05; without a road it returns to its hub.
        wheel.object->SetLocalPosition(road ? wheel.hub + kDown * (road.distance - wheel.radius) : wheel.hub);
        if (!road) continue;
        hovering = true;
        wheel.contactNormal = road.normal;
        // The nearer the road, the stronger the push: a reach of 0.5 and a road at 0.4 leave 0.1
        // of compression. The damper adds to it while the hub sinks and takes from it while it
        // rises. Multiplying by the mass lets cars of different weight share the same tuning.
        const float spring = settings->strength * (reach - road.distance);
        const float damper = settings->damping * Dot(rigidBody->PointVelocity(hub), -up);
        rigidBody->AddForceAtPoint(up * ((spring + damper) * settings->mass), hub);
    }
}

void HoverVehicleScript::TriggerDrift() {
    if (controller->verAxis > 0) brakeToggle = true;
    // One drift for each press of the throttle. The exchange stands last, so the toggle is used up
    // only when the other conditions hold.
    if (controller->verAxis < 0 && engineRPM > 1 && std::exchange(brakeToggle, false)) controller->drift = true;
}

void HoverVehicleScript::Drive(float speed) {
    // An aim, not the speed reached, since drag holds the car below it. With a goal of 50, a gain
    // of 0.1 and a drag of 0.025, the two balance at 40.
    const float topSpeed = settings->maxSpeed + (nitro ? nitroData.speedBoost : 0) + rubberBand->maxSpeedOffset;
    const float reverseSpeed = topSpeed * kReverseShare;
    const float boost = nitro && traits.nitroBoostsAcceleration ? nitroData.accBoostMultiplier : 1;

    // Each pedal pulls the speed towards its own goal, harder the further off it is.
    float pull = 0;
    if (controller->verAxis > kDeadZone) pull += (topSpeed - speed) * settings->accGain * boost;
    // The brake takes the place of reverse throttle, but is added to forward throttle when both
    // are held.
    if (controller->brake) {
        pull += ((traits.brakeReverses ? reverseSpeed : 0) - speed) * settings->decGain;
    } else if (controller->verAxis < -kDeadZone) {
        pull += (reverseSpeed - speed) * settings->accGain;
    }
    // Drag is not scaled by the wheels on the ground, while the pull is.
    rigidBody->AddLocalForce(kForward * ((pull * powerCoeff - speed * settings->drag) * settings->mass));
}

void HoverVehicleScript::Steer(float speed) {
    const VehicleControllerScript& driver = *controller;
    // With a top speed of 40, steering is at full strength from 9 metres per second and at half
    // strength at 4.5, so a standing car cannot turn on the spot.
    float turnGain = settings->turnGain * std::min(1.0f, std::abs(speed) / (settings->maxSpeed * kFullSteeringShare));
    if (driver.drift) {
        vehicleSlip = true;
        // Set anew in each step while the drift is held, so the grip climbs back only after it is
        // let go.
        vehicleAdjGrip = settings->driftGrip;
        turnGain *= driver.type == VehicleControllers::AI ? kComputerDriftTurn : kPlayerDriftTurn;
    }
    if (vehicleSlip) {
        if (vehicleAdjGrip < settings->grip) vehicleAdjGrip += kGripRecovery;
        // Ends the slide once the grip has passed its normal value, and trims the excess. From 10
        // to 20 that takes 17 steps of 0.6.
        if (vehicleAdjGrip > settings->grip) {
            vehicleSlip = false;
            vehicleAdjGrip = settings->grip;
        }
    }

    const float weight = settings->mass * powerCoeff;
    const bool throttleOpposes =
        (speed < 0 && driver.verAxis > kDeadZone) || (speed > 0 && driver.verAxis < -kDeadZone);
    const bool allowSteering = traits.steersAgainstThrottle || !throttleOpposes;
    if (allowSteering && turnGain >= kLeastTurnGain && std::abs(driver.horAxis) > kDeadZone) {
        // The sign of the speed turns the steering round in reverse, as with real front wheels.
        rigidBody->AddLocalTorque(kUp * (driver.horAxis * Sign(speed) * turnGain * settings->turnMultiplier * weight));
    }
    // Pushes against the sideways part of the velocity. The lower grip of a drift lets more of it
    // live on, which is the slide.
    rigidBody->AddLocalForce(kLeft * (Dot(Object()->Right(), rigidBody->Velocity()) * vehicleAdjGrip * weight));
}

void HoverVehicleScript::RightInTheAir() {
    if (Length(rigidBody->AngularVelocity()) < kSlowTumble) {
        rigidBody->SetAngularVelocity(rigidBody->AngularVelocity() * kSlowTumbleKept);
    }
    // Steering by where the roof will point in a moment damps the swing.
    const Vec3 spin = rigidBody->AngularVelocity();
    // Looks about a seventh of a second ahead: a spin of 1 radian per second turns the roof by
    // some 8 degrees.
    const float degreesAhead = Length(spin) * kRadToDeg * kRightingStability / kRightingSpeed;
    const Vec3 predictedUp = AngleAxis(degreesAhead, spin) * Object()->Up();
    // The cross product gives the axis that turns the roof upwards and shrinks to nothing as it
    // gets there.
    rigidBody->AddTorque(Cross(predictedUp, kUp) * (kRightingSpeed * kRightingSpeed * rigidBody->Mass()));
}

void HoverVehicleScript::Startle(float height) {
    // Given during the next step, not at once: the dampers would see it first, and swallow nine tenths of the hop.
    const float speed = MathUtils::CalculateJumpSpeed(height, Physics::Gravity().y);
    rigidBody->AddForce(kUp * (speed / Time::FixedStep()), ForceMode::Acceleration);
}

// Gives back speed, spin and rotation as they were at the end of the last physics step, but not
// the position.
void HoverVehicleScript::RestoreVelocity() {
    rigidBody->SetVelocity(storedVelocity);
    rigidBody->SetAngularVelocity(storedAngularVelocity);
    Object()->SetRotation(storedRotation);
}

}  // namespace palisk
