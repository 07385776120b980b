#pragma once

#include "engine/core/Reflection.h"
#include "engine/render/PostEffects.h"

namespace palisk {

class Renderer;

/// The developers' free-flying mode, with what it has to put back afterwards.
struct CameraFreeData {
    std::string name;
    float speed = 0.1f;         // metres a frame
    float mouseMultiplier = 2;  // degrees for a unit of mouse movement
    float fovSpeed = 10;        // degrees for a unit of the wheel
    float timeScaleSpeed = 0.01f;
    float sourceFov = 0;
    bool sourceDepthOfField = false;
    bool depthOfField = false;

    bool lookAtActive = false;
    Ref<SceneObject> lookAtObject;
    Vec3 lookAtPosition;  // in that object's space
    Ref<Renderer> lookAtRenderer;

    bool cursorLockMode = false;  // true: locked
    bool cursorVisible = true;

    bool showDetails = false;
    bool storedShowDetails = false;
    float showDetailsDuration = 1.5f;  // real seconds
    float sourceShowDetailsDuration = 0;

    PostProfile::Bloom sourceBloom;
    PostProfile::DepthOfField sourceFocus;
};
REFLECT(CameraFreeData, name, speed, mouseMultiplier, fovSpeed, timeScaleSpeed, depthOfField, showDetails,
        showDetailsDuration);

}  // namespace palisk
