/*
 * Two aids for inspecting meshes. RenderByCameraScript switches its renderer on or off each time a
 * camera is about to cull, so that the mesh shows only for the chosen camera and for those named
 * "SceneCamera". DrawBoundsScript outlines the box around its mesh anew in each frame.
 */
#include "combat/placement/DebugAids.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "framework/debug/Debug.h"

namespace palisk {

REGISTER_CLASS(RenderByCameraScript, Component);
REGISTER_CLASS(DrawBoundsScript, Component, color);

void RenderByCameraScript::Initialize(Ref<Camera> allowedCamera) {
    camera = allowedCamera;
    meshRenderer = GetComponent<MeshRenderer>();
    // Drops an earlier subscription first, so that a second Initialize changes the camera without
    // having BeforeCull run twice.
    Camera::OnAnyPreCull.RemoveAll(this);
    Camera::OnAnyPreCull.Add(this, &RenderByCameraScript::BeforeCull);
}

void RenderByCameraScript::BeforeCull(Camera& current) {
    const std::string& cameraName = current.Object()->name;
    const bool allowed = &current == camera.Get();
    Debug::LogError("{0} by camera {1} - is current {2}", Object()->name, cameraName, allowed);
    if (meshRenderer) meshRenderer->SetEnabled(allowed || cameraName == "SceneCamera");
}

void DrawBoundsScript::OnFrame() {
    const auto renderer = GetComponent<MeshRenderer>();
    if (!renderer) return;
    const Bounds bounds = renderer->WorldBounds();
    // A corner's three bits say on which side of each axis it lies; an edge joins two that differ in one.
    const auto corner = [&](int bits) {
        return bounds.Min() + bounds.Size() * Vec3(bits & 1, bits >> 1 & 1, bits >> 2);
    };
    for (int bits = 0; bits < 8; ++bits) {
        for (const int axis : {1, 2, 4}) {
            // Draws an edge only from its lower end, which gives each of the twelve once: corner 0
            // starts three, corner 7 none.
            if (!(bits & axis)) Debug::DrawLine(corner(bits), corner(bits | axis), color);
        }
    }
}

}  // namespace palisk
