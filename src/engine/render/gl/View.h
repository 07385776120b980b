#pragma once

#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Frustum.h"

namespace palisk::gl {

/// One picture of the scene: a camera's own view, or a face of a cube around it.
struct View {
    View(Camera& seenBy, const Mat4& worldToView, const Mat4& viewToClip, int pixelsHigh);

    /// Whether something is in the camera's mask and nearer than its layer's cull distance.
    bool Admits(int layer, const Bounds& bounds) const;
    /// Tells the queue about the thing whose geometry comes next.
    void Introduce(DrawQueue& queue, const Bounds& bounds, bool receivesShadows, float sortBias = 0) const;

    Camera& camera;
    Mat4 projection;
    Mat4 worldToClip;
    Frustum frustum;
    Vec3 eye;
    int height;  // pixels
    bool upsideDown;
    float toleranceAtOneMetre;
};

/// The values that all surfaces of a view share; mirrors the shader's block "View".
struct ViewUniforms {
    static constexpr int kMostLamps = 4;

    Mat4 viewProjection, worldToShadow;
    Vec4 eye, toSun, sunLight, ambientUp, ambientDown;
    Vec4 fogColor, fogTerms;
    Vec4 nearShadow, nearTile, farTile, shadowTexel;
    Vec4 skyZenith, skyHorizon;
    Vec4 lampPlace[kMostLamps], lampColor[kMostLamps];
};

}  // namespace palisk::gl
