#pragma once

#include "engine/core/Component.h"

namespace palisk {

class CameraScript;

/// The chase mode: a pivot trails the car, and a point on the pivot carries the camera.
struct CameraCarData {
    std::string name;
    std::string targetName = "None";
    Ref<SceneObject> target;
    Ref<Component> targetCarScript;
    float fov = 60;  // degrees
    float sourceFov = 0;
    float posSpeed = 0.65f;  // smoothing shares: the pivot's position,
    float rotSpeed = 0.13f;  // its rotation,
    float intSpeed = 0.25f;  // and the field of view and airborne offset
    float cos = 0;           // how upright the car is
    bool posPos = true;      // the point takes `position`
    bool rotPos = true;      // the point takes `rotation`
    bool upDownLock = true;  // follow nose-down pitch only
    Vec3 position{0, 1.25f, -5.5f};
    Vec3 sourcePosition;
    Vec3 rotation{10, 0, 0};
    Vec3 sourceRotation;
    Vec3 previousPosition;
    Vec3 velocity;  // metres an update
    float speed = 0;
    Vec3 targetPreviousPosition;
    Vec3 targetVelocity;
    float targetSpeed = 0;
    bool slowMo = false;
    Ref<SceneObject> pivot;
    Ref<SceneObject> cameraPoint;
    bool raceView = false;

    /// From z-up settings.
    void Convert();
};
REFLECT(CameraCarData, name, targetName, target, fov, posSpeed, rotSpeed, intSpeed, posPos, rotPos, upDownLock,
        position, sourcePosition, rotation, slowMo, raceView);

/// How the chase view reacts to speed, nitro, jumps and turns.
struct CameraCarRaceData {
    std::string name;
    float fov = 15;       // degrees added at full speed
    float nitroFov = 30;  // degrees added by nitro
    float pitch = 7;      // degrees at full speed
    float roll = 10;      // turn rate to the second Euler angle
    float yaw = -10;      // turn rate to the third
    Vec3 angularVelocity;
    float angularVelocityY = 0;
    Vec3 airborne;
    Vec3 airborneOffset{0, 0.2f, 1};
    Vec3 shakeOffset;
    float shakePerSecond = 0.03333334f;  // seconds to the next jitter
    float sourceShakePerSecond = 0.03333334f;
    float shakeMultiplier = 0.025f;  // metres

    /// From z-up settings.
    void Convert();
};
REFLECT(CameraCarRaceData, name, fov, nitroFov, pitch, roll, yaw, airborneOffset, shakePerSecond, sourceShakePerSecond,
        shakeMultiplier);

/// The chase mode needs a car body, so the kart title supplies it as the registered class "CarCameraMode".
class ChaseMode : public Tracked {
public:
    /// Runs once `camera.car` and `camera.carRace` hold the preset's records.
    virtual void Initialize(CameraScript& camera) = 0;
    /// Only called with a living target.
    virtual void Update(CameraScript& camera, bool snap) = 0;
};

}  // namespace palisk
