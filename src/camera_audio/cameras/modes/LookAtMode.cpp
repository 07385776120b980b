/*
 * Keeps a camera at a fixed spot and turns it towards a target, optionally narrowing the view to
 * fit it. Without a target it goes on looking at the last point.
 */
#include "camera_audio/cameras/Cameras.h"
#include "engine/render/Renderer.h"

namespace palisk {

void CameraScript::InitializeLookAt(bool reread) {
    if (reread) lookAt = Cameras::GetData<CameraLookAtData>(cameraData->settings);
    lookAt->sourceFieldOfView = cameraComponent->fieldOfView;
    lookAt->sourcePosition = Object()->Position();
}

void CameraScript::UpdateLookAt() {
    CameraLookAtData& mode = *lookAt;
    const float deltaTime = cameraData->deltaTime;
    Vec3 aim = mode.previousLookAt;
    if (mode.target) {
        aim = mode.target->Position();
        const Ref<Renderer> renderer = mode.target->GetComponent<Renderer>();
        const Bounds bounds = renderer ? renderer->WorldBounds() : Bounds{aim, Vec3(0.5f)};
        if (mode.useObjectCenter) aim = Lerp(mode.previousLookAt, bounds.center, deltaTime * mode.lerpMultiplier);
        if (mode.zoom) {
            const float height = bounds.Size().y + mode.zoomOffset;
            // The angle that the height fills at this distance: 2 high at 10 away gives about 11.4
            // degrees. The minimum below keeps zoom from aiming wider than the starting view.
            const float fitting = 2 * std::atan2(height / 2, Distance(Object()->Position(), aim)) * kRadToDeg;
            float& fieldOfView = cameraComponent->fieldOfView;
            fieldOfView = Lerp(fieldOfView, std::min(mode.sourceFieldOfView, fitting),
                               mode.zoomLerp ? deltaTime * mode.zoomLerpMultiplier : 1);
        }
    }
    Object()->LookAt(aim);
    mode.previousLookAt = aim;
    // Shake is added to the stored position, not the current one, so offsets never pile up.
    Object()->SetPosition(mode.sourcePosition + StepShake(CameraShakeData::Wave::ByPower));
}

}  // namespace palisk
