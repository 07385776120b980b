// Components to add by hand while looking into a drawing problem.
#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Camera;
class MeshRenderer;

/// Shows its object's mesh to one camera only, and logs each decision.
class RenderByCameraScript : public Component {
public:
    void Initialize(Ref<Camera> allowedCamera);

private:
    void BeforeCull(Camera& current);

    Ref<Camera> camera;
    Ref<MeshRenderer> meshRenderer;
};

/// Outlines the world bounds of its object's mesh with debug lines.
class DrawBoundsScript : public Component {
public:
    Color color{0, 1, 0};

private:
    void OnFrame() override;
};

}  // namespace palisk
