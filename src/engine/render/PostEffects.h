#pragma once

#include "engine/core/Component.h"

namespace palisk {

/// The settings of the five post effects. Cameras usually share one.
class PostProfile : public Asset {
public:
    struct Bloom {
        bool enabled = false;
        float intensity = 0.5f;
        float threshold = 0.9f;  // brightness, 0..1
        float softKnee = 0.5f;   // 0..1: how gently it sets in
        float radius = 4;        // 1..7
    };
    struct DepthOfField {
        bool enabled = false;
        float focusDistance = 10;  // metres
        float aperture = 5.6f;     // f-number: lower blurs more
        float focalLength = 50;    // millimetres
        bool useCameraFov = false;
    };
    struct Antialiasing {
        bool enabled = false;
    };
    struct AmbientOcclusion {
        bool enabled = false;
        float intensity = 1;
        float radius = 0.8f;  // metres
    };
    struct MotionBlur {
        bool enabled = false;
        float shutterAngle = 180;  // degrees; 360 is the whole frame
    };

    Bloom bloom;
    DepthOfField depthOfField;
    Antialiasing antialiasing;
    AmbientOcclusion ambientOcclusion;
    MotionBlur motionBlur;
};
REFLECT(PostProfile::Bloom, enabled, intensity, threshold, softKnee, radius);
REFLECT(PostProfile::DepthOfField, enabled, focusDistance, aperture, focalLength, useCameraFov);
REFLECT(PostProfile::Antialiasing, enabled);
REFLECT(PostProfile::AmbientOcclusion, enabled, intensity, radius);
REFLECT(PostProfile::MotionBlur, enabled, shutterAngle);

/// Applies a profile to the camera on its object while it is enabled. "Rendering/DefaultPostProfile" is the usual one.
class PostEffects : public Component {
public:
    std::shared_ptr<PostProfile> profile;

    /// For motion blur: the camera's world-to-clip matrix of one frame ago, estimated from its last drawn one.
    Mat4 PreviousViewProjection(const Mat4& current);

private:
    Mat4 lastDrawn;
    int lastDrawnFrame = -1;
};

/// Bloom alone, for a camera without PostEffects.
class MobileBloom : public Component {
public:
    PostProfile::Bloom bloom{.enabled = true};
};

}  // namespace palisk
