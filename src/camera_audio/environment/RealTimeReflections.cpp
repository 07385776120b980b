/*
 * Draws the surroundings of an object into a cube texture and sets that on the object's materials.
 * Initialize builds the camera and the texture, and SetupQuality then picks size and mode and
 * draws all six faces once. After that, the drawing of a watched renderer sets couldRender, and
 * the next late frame uses it up: IsSeen decides whether to redraw, FacesDue which faces, and
 * UpdateCubemap draws them. The instances share one counter, by which they take turns.
 */
#include "camera_audio/environment/RealTimeReflections.h"

#include "camera_audio/cameras/Cameras.h"
#include "engine/render/Material.h"
#include "engine/render/Quality.h"
#include "engine/render/Texture.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/resources/Loader.h"
#include "framework/settings/Settings.h"

namespace palisk {

REGISTER_CLASS(RealTimeReflections, Component);

namespace {

// The order must match the face bits, because FacesDue uses the index in here as the bit number.
constexpr Vec3 kFaces[] = {kRight, kLeft, kUp, kDown, kForward, kBack};
constexpr int kUsualSize = 128, kFineSize = 256;  // pixels a face

}  // namespace

void RealTimeReflections::Initialize(Ref<SceneObject> aRoot, Ref<SceneObject> aParent,
                                     std::vector<Ref<SceneObject>> someOthers) {
    rootObject = aRoot;
    cubemapCameraObject = Loader::LoadTemplate("Effects/Misc/CubemapCamera_Prefab");
    cubemapCamera = cubemapCameraObject->GetComponent<Camera>();
    TransformExtensions::ResetToParent(cubemapCameraObject, aRoot);
    cubemapCameraObject->SetParent(aParent);
    cubemapCamera->SetEnabled(false);

    SetRenderMode(RenderModes::SidePerFrame);
    // SetupQuality reads the texture's width and draws at once, so the texture and the objects to
    // hide must be in place before it.
    CreateAndSetCubemap();
    otherObjects = std::move(someOthers);
    reflectionIndex = amountOfReflections++;
    SetupQuality();
}

void RealTimeReflections::SetRenderMode(RenderModes aMode) {
    renderMode = aMode;
    layerMask = Layers::Bit(Layers::kDefault);
}

void RealTimeReflections::CollectRenderers() {
    const Ref<SceneObject> family = rootObject->Parent() ? rootObject->Parent() : rootObject;
    meshRenderers = family->GetComponentsInChildren<MeshRenderer>();
    for (const Ref<MeshRenderer>& renderer : meshRenderers) {
        if (!renderer->Object()->IsUnder(Object())) continue;
        // Collecting can happen again, so the old handler goes first; otherwise handlers would
        // pile up.
        renderer->OnWillDraw.RemoveAll(this);
        renderer->OnWillDraw.Add(this, [this](Camera&) { couldRender = true; });
    }
}

void RealTimeReflections::CreateAndSetCubemap() {
    cubemapRenderTexture = Texture::CreateCubeTarget(cubemapSize);
    CollectRenderers();
    for (const Ref<MeshRenderer>& renderer : meshRenderers) {
        for (const auto& material : renderer->SharedMaterials()) {
            if (material) material->SetTexture("_Cube", cubemapRenderTexture);
        }
    }
}

void RealTimeReflections::SetupQuality() {
    const GraphicsData::Level level = Settings::graphics.ImageEffect;
    const bool high = level == GraphicsData::Level::High;
    SetRenderMode(sourceRenderMode = high ? RenderModes::Optimized : RenderModes::SidePerFrame);
    cubemapSize = high ? kFineSize : kUsualSize;
    if (level <= GraphicsData::Level::Low) {
        // This must follow SetRenderMode, which sets the mask back to the default layer.
        layerMask = 0;
        SetEnabled(false);
    }
    if (cubemapRenderTexture->Width() != cubemapSize) CreateAndSetCubemap();
    UpdateCubemap(kAllFaces);
}

void RealTimeReflections::UpdateCubemap(int aFaceMask) {
    if (!cubemapCamera || !cubemapRenderTexture) return;
    if (std::ranges::count(meshRenderers, Ref<MeshRenderer>()) > 0) CollectRenderers();

    std::vector hiddenRenderers = meshRenderers;
    std::vector hiddenObjects = otherObjects;
    // Only what is on now gets hidden, so that show(true) does not switch on things that were off
    // before.
    std::erase_if(hiddenRenderers, [](Ref<MeshRenderer> renderer) { return !renderer->IsEnabled(); });
    std::erase_if(hiddenObjects, [](Ref<SceneObject> object) { return !object || !object->IsActiveSelf(); });
    const auto show = [&](bool shown) {
        for (const auto& renderer : hiddenRenderers) renderer->SetEnabled(shown);
        for (const auto& object : hiddenObjects) object->SetActive(shown);
    };

    // The shadow setting is global, so it is put back as soon as the cube is drawn.
    const Quality::Shadows shadows = Quality::shadows;
    if (disableShadows) Quality::shadows = Quality::Shadows::Off;
    show(false);
    cubemapCamera->cullingMask = layerMask;
    cubemapCamera->RenderToCube(cubemapRenderTexture, aFaceMask);
    show(true);
    Quality::shadows = shadows;
}

bool RealTimeReflections::IsSeen() const {
    if (meshRenderers.empty() || !meshRenderers.front()) return false;
    return std::ranges::any_of(Cameras::AllCameras(), [&](Ref<CameraScript> camera) {
        return Cameras::GetDistance(Object()->Position(), camera) <= maxRenderDistance &&
               camera->cameraComponent->Sees(meshRenderers.front()->WorldBounds());
    });
}

int RealTimeReflections::FacesDue() const {
    // The remainder is taken before the shift: frame 8 gives 8 % 6 = 2, so bit 2, the up face. A
    // full round takes six frames.
    if (renderMode == RenderModes::SidePerFrame) return 1 << Time::FrameCount() % std::size(kFaces);
    const Ref<Camera> view = Cameras::Current();
    // Of three instances, the one with index 1 redraws fully on frames 1, 4, 7 and so on.
    if (renderMode == RenderModes::All || !view || Time::FrameCount() % amountOfReflections == reflectionIndex) {
        return kAllFaces;
    }
    // A mirror shows what lies behind the viewer, so the faces that point along the view can wait.
    int faces = 0;
    for (std::size_t face = 0; face < std::size(kFaces); ++face) {
        // A view along +z leaves out that face alone, which gives 63 - 16 = 47. The small margin
        // keeps the faces at right angles to the view despite rounding.
        if (Dot(kFaces[face], view->Object()->Forward()) <= 0.001f) faces |= 1 << face;
    }
    return faces;
}

void RealTimeReflections::OnLateFrame() {
    if (!couldRender) return;
    shouldRender = IsSeen();
    if (shouldRender) UpdateCubemap(FacesDue());
    couldRender = false;
}

void RealTimeReflections::Destroy() {
    cubemapRenderTexture = nullptr;
    if (cubemapCameraObject) cubemapCameraObject->Destroy();
}

}  // namespace palisk
