#pragma once

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace palisk {

/// Gives an object's materials a "_Cube" picture of its surroundings, redrawn as seldom as the quality settings allow.
class RealTimeReflections : public Component {
public:
    enum class RenderModes { All, SidePerFrame, Optimized };
    static constexpr int kAllFaces = 63;

    Ref<SceneObject> cubemapCameraObject;
    Ref<Camera> cubemapCamera;
    int cubemapSize = 128;  // pixels
    std::shared_ptr<Texture> cubemapRenderTexture;
    std::vector<Ref<MeshRenderer>> meshRenderers;
    std::vector<Ref<SceneObject>> otherObjects;  // hidden from the cube camera too
    bool couldRender = false;
    bool shouldRender = false;
    RenderModes renderMode = RenderModes::All;
    RenderModes sourceRenderMode = RenderModes::All;
    int maxRenderDistance = 30;  // metres
    bool disableShadows = true;
    int layerMask = 1;
    Ref<SceneObject> rootObject;
    int reflectionIndex = 0;
    static inline int amountOfReflections = 0;

    void Initialize(Ref<SceneObject> aRoot, Ref<SceneObject> aParent, std::vector<Ref<SceneObject>> someOthers);
    void SetRenderMode(RenderModes aMode);
    void ResetRenderMode() { SetRenderMode(sourceRenderMode); }
    void CreateAndSetCubemap();
    void SetupQuality();
    /// Bits 0 to 5 are the faces +x, -x, +y, -y, +z, -z.
    void UpdateCubemap(int aFaceMask);
    void Destroy();

private:
    void OnLateFrame() override;

    void CollectRenderers();
    bool IsSeen() const;
    int FacesDue() const;
};

}  // namespace palisk
