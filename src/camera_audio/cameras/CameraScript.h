#pragma once

#include "camera_audio/cameras/CameraData.h"
#include "camera_audio/cameras/modes/CameraCarData.h"
#include "camera_audio/cameras/modes/CameraFollowData.h"
#include "camera_audio/cameras/modes/CameraFreeData.h"
#include "camera_audio/cameras/modes/CameraLookAtData.h"
#include "camera_audio/cameras/modes/CameraMimicData.h"
#include "camera_audio/cameras/modes/CameraSniperData.h"
#include "engine/render/Camera.h"

namespace palisk {

/// Moves one camera by the mode of its preset. Each mode's steps are in a file of its own under modes/.
///
/// Applying a preset replaces `cameraData` and that mode's record; the other modes' records stay as they were.
class CameraScript : public Component {
public:
    Ref<Camera> cameraComponent;
    std::shared_ptr<CameraData> cameraData;
    std::shared_ptr<CameraMouseData> mouseSettings;
    std::shared_ptr<CameraFollowData> follow;
    std::shared_ptr<CameraLookAtData> lookAt;
    std::shared_ptr<CameraMimicData> mimic;
    std::shared_ptr<CameraFreeData> free;  // only while the free mode runs
    std::shared_ptr<CameraCarData> car;
    std::shared_ptr<CameraCarRaceData> carRace;
    std::shared_ptr<CameraSniperData> sniper;

    // What the free mode replaced.
    CameraStates previousState = CameraStates::None;
    bool previousUseUnscaledDeltaTime = false;
    float previousTimeScale = 1;

    int lerpDelay = -1;  // follow updates before smoothing resumes

    void Initialize(std::shared_ptr<CameraData> aCameraData);
    void InitializeSettings();
    /// Snaps to where the mode wants the camera.
    void InstaSet();
    void Reset();
    /// Deregisters the camera and destroys its object.
    void Destroy();

    // With `reread` the mode's record is first replaced by a copy of the one that the preset names.
    void InitializeFollow(bool reread = true);
    void InitializeLookAt(bool reread = true);
    void InitializeMimic(bool reread = true);
    void InitializeCar(bool reread = true);
    void InitializeSniper(bool reread = true);
    void InitializeFree(bool reread = true);
    void DeInitializeFree();

    void UpdateFollow();
    void UpdateLookAt();
    void UpdateMimic();
    void UpdateCar(bool snap = false);
    void UpdateSniper();
    void UpdateFree();
    void UpdateMouseInput();

    /// Adds a started GIF recorder unless there is one, or removes it.
    void SetGifRecorder(bool attached);

    void ResetNonParentedRotation();
    void ResetFollow();
    void ResetMimic() {}
    void ResetFree() {}
    void ResetSniper() {}

    /// Advances the running shake, if any, and gives its offset. A mode calls it once an update.
    Vec3 StepShake(CameraShakeData::Wave wave);
    /// This camera's empty helper object for a role ("Target", "Pivot"), made when missing.
    Ref<SceneObject> Guide(std::string_view role) const;

    /// Exact exponential smoothing from `x0` after a target that moves from `y0` to `yt` in time `t`, at rate `k`.
    static Vec3 SuperSmoothLerp(Vec3 x0, Vec3 y0, Vec3 yt, float t, float k);

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

    void UpdateModesOf(bool physicsStep);
    void SnapMimic();

    std::shared_ptr<ChaseMode> chase;
};

}  // namespace palisk
