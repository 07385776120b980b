#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace palisk {

/// The follow mode: the camera sits at a position guide and looks at a look-at guide, both carried by a target guide.
struct CameraFollowData {
    std::string name;
    bool useFixedUpdate = false;
    bool parentToTarget = false;
    bool useTargetUp = false;
    Vec3 previousUp = kUp;
    float targetUpLerp = 0.01f;  // share an update

    std::string targetName = "None";
    Ref<SceneObject> target;
    Vec3 targetOffset;
    Vec3 sourceTargetOffset;

    std::string lookAtName = "None";  // carries the look-at guide in place of the target guide
    Ref<SceneObject> lookAt;
    Vec3 lookAtOffset{0, 1, 0};
    Vec3 sourceLookAtOffset{0, 1, 0};

    std::string positionName = "None";  // likewise for the position guide
    Ref<SceneObject> position;
    Vec3 positionOffset{0, 1, 1};
    Vec3 sourcePositionOffset{0, 1, 1};

    Vec3 lerpMultiplier{15, 15, 15};  // a second, for each axis
    bool lerp = false;
    float fov = 60;  // degrees
    float sourceFov = 60;
    std::string mouseSettings = "Default";

    bool rayCasting = true;      // stay in front of obstacles
    float offsetBuffer = 0.25f;  // metres from them
    int rayCastLayers = 1;

    Ref<SceneObject> cameraTarget;
    Ref<SceneObject> cameraLookAt;
    Ref<SceneObject> cameraPosition;
    Vec3 cameraDirectionFromHelpers;

    /// Destroys the three guides.
    void CleanUp();
};
REFLECT(CameraFollowData, name, useFixedUpdate, parentToTarget, useTargetUp, previousUp, targetUpLerp, targetName,
        target, targetOffset, lookAtName, lookAtOffset, positionName, positionOffset, lerpMultiplier, lerp, fov,
        mouseSettings, rayCasting, offsetBuffer, rayCastLayers);

/// Mouse look of the follow mode.
struct CameraMouseData {
    std::string name = "Default";
    bool invertMouse = false;
    bool mouseLookX = false;
    bool mouseLookY = false;
    Vec2 mouseLookXLimit;
    Vec2 mouseLookYLimit;  // lowest and highest `y`
    Vec2 mouseSensitivity{1, 1};
    float mouseMultiplier = 0.5f;
    float x = 0;  // yaw, degrees
    float y = 0;  // pitch, degrees, positive up
    float storedX = 0;
    float storedY = 0;
    float xInput = 0;
    float yInput = 0;
};
REFLECT(CameraMouseData, name, invertMouse, mouseLookX, mouseLookY, mouseLookXLimit, mouseLookYLimit, mouseSensitivity,
        mouseMultiplier, x, y, storedX, storedY, xInput, yInput);

}  // namespace palisk
