/*
 * Turns the motion of the followed car into a camera pose and a field of view. Update first lets
 * the race view rewrite offset, tilt and field of view in CameraCarData, then puts offset and tilt
 * on the point, moves the pivot after the target and copies the point's world pose to the camera.
 * Speeds are measured last, from the pose just set. Each rewrite starts from the source values
 * saved in Initialize, so the effects do not pile up from frame to frame.
 */
#include "camera_audio/cameras/Cameras.h"
#include "vehicles/body/HoverVehicleScript.h"

namespace palisk {

/// The chase camera: a pivot trails the car's position and heading, and a point on the pivot carries the camera.
class CarCameraMode : public ChaseMode {
public:
    void Initialize(CameraScript& camera) override;
    void Update(CameraScript& camera, bool snap) override;
};
REGISTER_CLASS(CarCameraMode, ChaseMode);

namespace {

constexpr float kFollowRate = 90;        // per second
constexpr float kTurnRate = 30;          // per second
constexpr float kAirborneHeight = 2.5f;  // metres
constexpr float kTurnResponse = 0.35f;

/// The share of the way that exponential smoothing covers in this step.
float Ease(float rate) { return 1 - std::exp(-rate * Time::Delta()); }

// In Rally mode the nitro widening grows with its percentage and comes on top of the speed term.
// In the other modes a running nitro replaces the speed term, so the view is equally wide at any
// pace.
float FieldOfView(const CameraCarData& view, const CameraCarRaceData& race, const HoverVehicleScript& car, float pace) {
    const VehicleNitroData& nitro = car.nitroData;
    if (nitro.nitroMode == VehicleNitroData::NitroModes::Rally) {
        return view.sourceFov + race.fov * pace + race.nitroFov * nitro.percentage;
    }
    return view.sourceFov + (car.nitro ? race.nitroFov + nitro.boostFovAmount : race.fov * pace);
}

// Here shakePerSecond is a countdown in seconds: the offset holds until it runs out, then a new
// one is drawn. The zero in z leaves only sideways and vertical jitter.
Vec3 StepJitter(CameraCarRaceData& race, float seconds) {
    race.shakePerSecond -= seconds;
    if (race.shakePerSecond <= 0) {
        race.shakeOffset = Random::InUnitSphere() * Vec3(1, 1, 0) * race.shakeMultiplier;
        race.shakePerSecond = race.sourceShakePerSecond;
    }
    return race.shakeOffset;
}

/// Lets the camera point and the field of view answer to speed, nitro, jumps and turns.
void UpdateRaceView(CameraScript& camera, const HoverVehicleScript& car, float share) {
    CameraCarData& view = *camera.car;
    CameraCarRaceData& race = *camera.carRace;
    const float speed = car.settings->currentSpeedPerc;
    // The time scale calms the effects in slow motion: at 0.6 of top speed and half time scale,
    // pace is 0.3.
    const float pace = speed * Time::Scale();
    view.fov = FieldOfView(view, race, car, pace);

    const bool airborne = !car.hovering && car.verticalOffset > kAirborneHeight;
    race.airborne = Lerp(race.airborne, airborne ? race.airborneOffset : kZero, share);
    const Vec3 jitter = StepJitter(race, camera.cameraData->deltaTime) * (car.nitro ? 2.0f : 1.0f);
    view.position = view.sourcePosition + race.airborne + jitter * pace;

    Vec3 spin = car.data->modelName == "Horse" ? kZero : car.rigidBody->AngularVelocity();
    spin.y = Clamp(spin.y, -1.0f, 1.0f);
    race.angularVelocity = Lerp(race.angularVelocity, spin, Ease(kTurnRate));
    // The y part is smoothed a second time, so roll and yaw set in gently. With a steady spin of 1
    // and a speed of 0.6, turn settles at 0.6 * 1 * 0.35 = 0.21.
    race.angularVelocityY = Lerp(race.angularVelocityY, race.angularVelocity.y, Ease(kTurnRate));
    const float turn = speed * race.angularVelocityY * kTurnResponse;
    view.rotation = view.sourceRotation +
                    Vec3(-race.pitch * pace * car.settings->turnMultiplier, race.roll * turn, race.yaw * turn);
}

void FollowTarget(CameraCarData& view, Vec3 shake, bool snap) {
    SceneObject& pivot = *view.pivot;
    view.cos = view.target->Up().y;
    Vec3 position = view.target->Position() + shake;
    Vec3 angles = view.target->EulerAngles();
    if (view.cos < 0) angles.y = 0;
    if (!snap) {
        position = Lerp(pivot.Position(), position, view.posSpeed * Ease(kFollowRate));
        // Blends rotations, not angles: halfway between 350 and 10 degrees, plain numbers would
        // give 180.
        angles = ToEuler(Lerp(pivot.Rotation(), Euler(angles), view.rotSpeed * Ease(kFollowRate)));
    }
    const Vec3 present = pivot.EulerAngles();
    // An upside-down car (cos below 0) does not pitch the pivot. With upDownLock, neither does a
    // pitch of 180 or more, which is how a tilt of -10 reads when angles run from 0 to 360. The
    // pivot keeps its own roll, never the car's.
    const bool followsPitch = view.cos > 0 && (!view.upDownLock || angles.x < 180);
    pivot.SetPose(position, Euler(followsPitch ? angles.x : present.x, angles.y, present.z));
}

void MeasureSpeeds(CameraCarData& view, Vec3 cameraPosition, float seconds) {
    // Both velocities are metres moved in this frame; only the speeds are per second. Moving 0.5 m
    // in 0.02 s gives 25, and a frame without time gives 0.
    view.velocity = cameraPosition - std::exchange(view.previousPosition, cameraPosition);
    view.targetVelocity = view.target->Position() - std::exchange(view.targetPreviousPosition, view.target->Position());
    view.speed = seconds > 0 ? Length(view.velocity) / seconds : 0;
    view.targetSpeed = seconds > 0 ? Length(view.targetVelocity) / seconds : 0;
}

}  // namespace

void CarCameraMode::Initialize(CameraScript& camera) {
    CameraCarData& view = *camera.car;
    view.pivot = camera.Guide("Pivot");
    view.cameraPoint = camera.Guide("Point");
    view.cameraPoint->SetParent(view.pivot);
    view.pivot->SetParent(Cameras::ParentObject());
    view.pivot->SetPose(kZero, kNoRotation);
    // Must be saved before the first Update, because the race view overwrites all three.
    view.sourceFov = view.fov;
    view.sourcePosition = view.position;
    view.sourceRotation = view.rotation;
}

void CarCameraMode::Update(CameraScript& camera, bool snap) {
    CameraCarData& view = *camera.car;
    // A snap moves the pivot at once, but this share stays below 1, so the field of view and the
    // jump offset still glide.
    const float share = (snap ? 1 : view.intSpeed) * Ease(kFollowRate);
    if (!view.targetCarScript) view.targetCarScript = view.target->GetComponentInParent<HoverVehicleScript>();
    const Ref<HoverVehicleScript> car = view.targetCarScript.As<HoverVehicleScript>();
    if (car && view.raceView) UpdateRaceView(camera, *car, share);

    if (view.posPos) view.cameraPoint->SetLocalPosition(view.position);
    if (view.rotPos) view.cameraPoint->SetLocalEuler(view.rotation);
    FollowTarget(view, camera.StepShake(CameraShakeData::Wave::ByDuration), snap);
    camera.Object()->SetPose(view.cameraPoint->Position(), view.cameraPoint->Rotation());
    MeasureSpeeds(view, camera.Object()->Position(), camera.cameraData->deltaTime);
    camera.cameraComponent->fieldOfView = Lerp(camera.cameraComponent->fieldOfView, view.fov, share);
}

}  // namespace palisk
