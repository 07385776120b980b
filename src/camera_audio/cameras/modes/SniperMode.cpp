/*
 * Follows a target's position but keeps the rotation read at initialization, layering sway and
 * fading recoil on top.
 */
#include "camera_audio/cameras/Cameras.h"

namespace palisk {

void CameraSniperData::Initialize() {
    // A phase of its own, or all four views would sway in step.
    const float phase = Time::Now() + 10 * Random::Range(0.0f, 3.0f);
    time = {phase, -phase, phase};
    sourceWobbleMultierplier = wobbleMultiplier;
    sourceRotation = target ? target->Rotation() : kNoRotation;
}

void CameraSniperData::SetRecoilAngle(float anAngle) {
    constexpr float kSidewaysShare = 0.1f;
    recoilAngle = anAngle;
    // Sideways kick is at most a tenth, either way: an angle of 5 gives -0.5 to 0.5.
    recoilAngleX = anAngle * kSidewaysShare * Random::Range(-1.0f, 1.0f);
}

void CameraScript::InitializeSniper(bool reread) {
    if (reread) sniper = Cameras::GetData<CameraSniperData>(cameraData->settings);
    sniper->Initialize();
}

void CameraScript::UpdateSniper() {
    CameraSniperData& mode = *sniper;
    if (!mode.target) return;
    const Vec3 position = mode.target->Position() + StepShake(CameraShakeData::Wave::ByDuration);
    const Vec3 sway = mode.StepWobble(mode.wobbleMultiplier);
    // Fades per frame, not per second: a drag of 0.9 takes 5 to 4.5, then 4.05.
    mode.recoilAngle *= mode.recoilDrag;
    mode.recoilAngleX *= mode.recoilDrag;
    Object()->SetPose(
        position, mode.sourceRotation * Euler(sway.y, sway.x, sway.z) * Euler(-mode.recoilAngle, mode.recoilAngleX, 0));
}

}  // namespace palisk
