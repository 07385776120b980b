/*
 * Drives one camera by the state of its preset. Initialize stores the preset and sets up the
 * record of the chosen mode; after that, each late frame refreshes the shared times and each
 * physics step follows the engine, and both go through UpdateModesOf, which picks the mode to
 * update. InstaSet forces an update at once by changing the smoothing values for one call. The
 * helpers at the end give the modes shake offsets, guide objects and smoothing.
 */
#include "camera_audio/cameras/CameraScript.h"

#include "camera_audio/cameras/Cameras.h"
#include "framework/settings/Settings.h"

namespace palisk {

REGISTER_CLASS(CameraScript, Component);

void CameraScript::Initialize(std::shared_ptr<CameraData> aCameraData) {
    cameraComponent = GetComponent<Camera>();
    cameraData = std::move(aCameraData);
    // Comes last, because it reads the state from the `cameraData` stored above.
    InitializeSettings();
}

void CameraScript::InitializeSettings() {
    switch (cameraData->state) {
        case CameraStates::None: return;
        case CameraStates::Follow: return InitializeFollow();
        case CameraStates::LookAt: return InitializeLookAt();
        case CameraStates::Mimic: return InitializeMimic();
        case CameraStates::Free: return InitializeFree();
        case CameraStates::Sniper: return InitializeSniper();
        // A fresh race record goes in first; InitializeCar replaces it only when the car record
        // has `raceView` set.
        case CameraStates::Car: carRace = std::make_shared<CameraCarRaceData>(); return InitializeCar();
    }
}

void CameraScript::InstaSet() {
    switch (cameraData->state) {
        case CameraStates::Follow: {
            // Smoothing is off for this one update and then gets its old value back, so the
            // record's setting survives the snap.
            const bool lerp = std::exchange(follow->lerp, false);
            UpdateFollow();
            follow->lerp = lerp;
            break;
        }
        case CameraStates::LookAt: {
            const float aimRate = std::exchange(lookAt->lerpMultiplier, 1);
            const float zoomRate = std::exchange(lookAt->zoomLerpMultiplier, 1);
            UpdateLookAt();
            lookAt->lerpMultiplier = aimRate;
            lookAt->zoomLerpMultiplier = zoomRate;
            break;
        }
        case CameraStates::Car: {
            const float position = std::exchange(car->posSpeed, 1);
            const float rotation = std::exchange(car->rotSpeed, 1);
            const float view = std::exchange(car->intSpeed, 1);
            // The three rates are 1 for this call, and the chase mode is also told to snap.
            // Without a target nothing moves.
            UpdateCar(true);
            std::tie(car->posSpeed, car->rotSpeed, car->intSpeed) = std::tuple(position, rotation, view);
            break;
        }
        case CameraStates::Mimic: SnapMimic(); break;
        case CameraStates::Sniper: UpdateSniper(); break;
        default: break;
    }
}

void CameraScript::Reset() {
    switch (cameraData->state) {
        // The follow record is kept, not read again, so changes made to it since the preset was
        // applied stay.
        case CameraStates::Follow: ResetFollow(); return InitializeFollow(false);
        case CameraStates::Mimic: return InitializeMimic();
        case CameraStates::Free: return InitializeFree();
        case CameraStates::Sniper: return InitializeSniper();
        default: return;
    }
}

void CameraScript::Destroy() {
    // Deregisters while this script still exists, before its object is destroyed.
    Cameras::DeRegister(this);
    Object()->Destroy();
}

void CameraScript::OnFirstFrame() { Settings::graphics.SetQuality(Settings::graphics.Quality); }

void CameraScript::OnLateFrame() {
    CameraData& data = *cameraData;
    data.deltaTime = data.useUnscaledDeltaTime ? Time::RealDelta() : Time::Delta();
    data.currentframe = Time::RealNow();
    // Real seconds, whichever clock `deltaTime` uses. With `lastframe` at 10.00 and now 10.02 it
    // gives 0.02 and moves `lastframe` to 10.02. The times are set before the modes run because
    // StepShake reads `deltaTime`.
    data.myDelta = data.currentframe - std::exchange(data.lastframe, data.currentframe);
    UpdateModesOf(false);
}

void CameraScript::OnPhysicsStep() { UpdateModesOf(true); }

void CameraScript::UpdateModesOf(bool physicsStep) {
    // Copied once, so a mode that changes the state during its update does not start a second mode
    // in the same call.
    const CameraStates state = cameraData->state;
    // Equal flags mean this is the mode's own callback: physics steps with `useFixedUpdate`, late
    // frames without. So it never runs from both.
    if (state == CameraStates::Sniper && sniper->useFixedUpdate == physicsStep) UpdateSniper();
    if (state == CameraStates::LookAt && lookAt->useFixedUpdate == physicsStep) UpdateLookAt();
    if (state == CameraStates::Follow && follow->useFixedUpdate == physicsStep) UpdateFollow();
    if (state == CameraStates::Car && physicsStep) UpdateCar();
    if (state == CameraStates::Mimic && physicsStep) UpdateMimic();
}

void CameraScript::InitializeCar(bool reread) {
    if (reread) car = Cameras::GetData<CameraCarData>(cameraData->settings);
    if (car->raceView) carRace = Cameras::GetData<CameraCarRaceData>(cameraData->settings);
    // Created once by name and kept, but initialised on every call. If none is created, UpdateCar
    // does nothing.
    if (!chase) chase = CreateByName<ChaseMode>("CarCameraMode");
    if (chase) chase->Initialize(*this);
}

void CameraScript::UpdateCar(bool snap) {
    if (chase && car->target) chase->Update(*this, snap);
}

Vec3 CameraScript::StepShake(CameraShakeData::Wave wave) {
    std::vector<CameraShakeData>& shakes = cameraData->shakes;
    if (shakes.empty()) return kZero;
    const Vec3 offset = shakes.front().Step(cameraData->deltaTime, wave);
    // The offset is already copied, so the finished shake can go; the next in the list starts on
    // the following call.
    if (shakes.front().percentage == 1) shakes.erase(shakes.begin());
    return offset;
}

Ref<SceneObject> CameraScript::Guide(std::string_view role) const {
    // Id 3 and role "Pivot" give "Camera3Pivot". Cameras with the same id would share their
    // guides.
    const std::string name = fmt::format("Camera{}{}", cameraData->id, role);
    const Ref<SceneObject> found = SceneObject::FindInScene(name, Search::All);
    return found ? found : SceneObject::Create(name);
}

Vec3 CameraScript::SuperSmoothLerp(Vec3 x0, Vec3 y0, Vec3 yt, float t, float k) {
    const float u = t * k;
    // No time or no rate means no movement, and returning here avoids a division by zero.
    if (u == 0) return x0;
    // How far the camera trails a steadily moving target: speed over rate, so 10 a second at rate
    // 5 trails by 2. From 0 after a target going 0 to 1, with `u` 1, the result is about 0.37.
    const Vec3 lag = (yt - y0) / u;
    return yt - lag + (x0 - y0 + lag) * std::exp(-u);
}

}  // namespace palisk
