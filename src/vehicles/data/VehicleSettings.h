#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// How a car handles, and how it is moving now. Gains are authored per thirtieth of a second; Initialize makes them
/// per second. Every force is multiplied by the mass, so that matters only in collisions.
struct VehicleSettings {
    enum class DisplaySpeedModes { KMH, MPH };

    std::string name;
    float baseHealth = 100;
    bool useUserDefinedComY = true;
    float comY = -0.07f;  // metres: a centre of mass under the road keeps the car on its wheels
    float maxSpeed = 60;  // metres per second that the throttle aims at; drag leaves about two thirds
    float sourceMaxSpeed = 0;
    float maxSpeedInverse = 0;
    float hoverOffset = 0.04f;  // metres that a wheel's spring reaches past the tyre
    float strength = 5.5f;      // of each wheel's spring
    float damping = 0.35f;
    float mass = 3000;  // kilograms
    float accGain = 0.018f;
    float sourceAccGain = 0;
    float decGain = 0.019f;
    float sourceDecGain = 0;
    float turnGain = 1;  // a torque, so a long car needs more
    float sourceTurnGain = 0;
    float turnMultiplier = 1;
    float maxWheelTurn = 40;  // degrees, for the look only
    float previousWheelTurn = 0;
    float grip = 1.25f;  // against sliding sideways
    float driftGrip = 0.02f;
    float drag = 0.01f;
    float boostTimeMultiplier = 1;
    float driftPercentage = 0;
    float banking = 0;
    Vec3 bankingVector{0, 0, 3};  // degrees added to the model: pitch, yaw, and roll per radian per second of turning
    Vec3 sourceBankingVector;
    std::array<bool, 3> bankingOverride{};  // [2]: the roll is `bankingVector.z` itself

    // Kept up to date by the body.
    float currentSpeed = 0;      // metres per second, negative in reverse
    float currentSpeedPerc = 0;  // as a share of `maxSpeed`, not clamped
    float acceleration = 0;
    DisplaySpeedModes displaySpeedMode = DisplaySpeedModes::MPH;
    int displaySpeed = 0;
    bool noWheels = false;  // they carry the car but are not drawn
    Bounds meshBounds;
    float height = 0;  // metres, of the model
    float width = 0;
    float length = 0;
    float multiplier = 30;

    /// Once for each copy.
    void Initialize();
};
REFLECT_ENUM(VehicleSettings::DisplaySpeedModes, KMH, MPH);
REFLECT(VehicleSettings, name, baseHealth, useUserDefinedComY, comY, maxSpeed, maxSpeedInverse, hoverOffset, strength,
        damping, mass, accGain, decGain, turnGain, turnMultiplier, maxWheelTurn, grip, driftGrip, drag,
        boostTimeMultiplier, driftPercentage, banking, bankingVector, bankingOverride, displaySpeedMode, noWheels,
        multiplier);

}  // namespace palisk
