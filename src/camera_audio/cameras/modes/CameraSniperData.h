#pragma once

#include "camera_audio/cameras/modes/CameraWobble.h"
#include "engine/core/SceneObject.h"

namespace palisk {

/// The sniper mode: a fixed stand and heading, with sway and recoil on top.
struct CameraSniperData : CameraWobble {
    std::string name;
    bool useFixedUpdate = false;
    std::string targetName = "None";
    Ref<SceneObject> target;
    Quat sourceRotation;
    float wobbleMultiplier = 1;
    float sourceWobbleMultierplier = 0;
    float recoilAngle = 0;    // degrees up
    float recoilAngleX = 0;   // degrees right
    float recoilDrag = 0.9f;  // share kept each update

    void Initialize();
    void SetRecoilAngle(float anAngle);
    void SetWobbleMultiplier(float aWobbleMultiplier) { wobbleMultiplier = aWobbleMultiplier; }
    void ResetWobbleMultiplier() { wobbleMultiplier = sourceWobbleMultierplier; }
};
REFLECT_DERIVED(CameraSniperData, CameraWobble, name, useFixedUpdate, targetName, target, wobbleMultiplier, recoilDrag);

}  // namespace palisk
