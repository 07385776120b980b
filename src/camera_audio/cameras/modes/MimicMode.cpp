/*
 * Copies a target's pose, with an offset, onto the camera each frame, then adds shake and wobble.
 */
#include "camera_audio/cameras/Cameras.h"

namespace palisk {

void CameraScript::InitializeMimic(bool reread) {
    if (reread) mimic = Cameras::GetData<CameraMimicData>(cameraData->settings);
}

void CameraScript::SnapMimic() {
    if (!mimic || !mimic->target) return;
    Object()->SetPose(mimic->target->Position() + mimic->position, mimic->target->Rotation() * Euler(mimic->rotation));
    cameraComponent->fieldOfView = mimic->fov;
}

void CameraScript::UpdateMimic() {
    CameraMimicData& mode = *mimic;
    if (!mode.target) return;
    SnapMimic();
    // SnapMimic has just reset the pose, so shake does not accumulate.
    Object()->SetPosition(Object()->Position() + StepShake(CameraShakeData::Wave::ByDuration));
    Object()->Rotate(mode.StepWobble(1));

    // One search only: if the target has no camera, the setting is turned off and the configured
    // field of view stays.
    if (mode.mimicCameraSettings && !mode.targetCameraComponent) {
        mode.targetCameraComponent = mode.target->GetComponentInChildren<Camera>(Search::All);
        mode.mimicCameraSettings = bool(mode.targetCameraComponent);
    }
    if (mode.mimicCameraSettings) cameraComponent->fieldOfView = mode.targetCameraComponent->fieldOfView;
}

}  // namespace palisk
