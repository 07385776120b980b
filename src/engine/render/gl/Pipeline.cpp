/*
 * Makes the picture camera by camera: the scene, then its post effects, then its 2D overlay, and
 * at the end the overlay of the whole screen. The overloads that take a texture look up its target
 * and hand over to the private ones; ShowScreen draws into a scratch target and copies that to the
 * window. The camera in hand is kept in currentCamera, which goes empty if a hook destroys it, so
 * the steps look at it again after running outside code.
 */
#include "engine/render/gl/Pipeline.h"

#include <epoxy/gl.h>
#include <malloc.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <stdexcept>
#include <utility>

#include "engine/assets/Scenes.h"
#include "engine/core/Frame.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Quality.h"
#include "engine/render/gl/TextureObject.h"

namespace palisk::gl {
namespace {

using Use = ScratchTargets::Use;
constexpr auto kWithDepth = Target::Buffers::ColorAndDepth;

Ref<Camera> currentCamera;

/// A camera's turn to be drawn, between its two hooks.
class Turn {
public:
    // The check comes before the assignment, so a nested attempt throws and leaves the outer
    // camera's turn as it was.
    explicit Turn(Camera& camera) {
        if (currentCamera) throw std::logic_error("cannot start a picture while a camera is being drawn");
        currentCamera = &camera;
        Raise("OnPreCull", camera.OnPreCull, Camera::OnAnyPreCull);
    }
    // Also runs on an early return, for instance when the area is empty. A destroyed camera gets
    // no OnPostRender, but currentCamera is emptied either way so that the next turn can start.
    ~Turn() {
        if (currentCamera) Raise("OnPostRender", currentCamera->OnPostRender, Camera::OnAnyPostRender);
        currentCamera = nullptr;
    }

private:
    static void Raise(std::string_view name, const Event<>& own, const Event<Camera&>& any) {
        Camera& camera = *currentCamera;
        Frame::Guard(&camera, name, [&] { own(); });
        Frame::Guard(&camera, name, [&] { any(camera); });
    }
};

/// The pixels of `share` within `whole`. Edges are rounded, not sizes, so that neighbours meet exactly.
Area PartOf(Area whole, Rect share) {
    const auto edge = [&](Vec2 at) {
        return glm::ivec2(glm::round(glm::clamp(at, Vec2(0), Vec2(1)) * Vec2(whole.width, whole.height)));
    };
    // Thirds of a width of 100 have edges at 0, 33, 67 and 100, so the parts are 33, 34 and 33
    // wide; rounded sizes would leave a gap of one pixel. The max turns a negative size into an
    // empty area.
    const glm::ivec2 low = edge(share.Min()), high = glm::max(low, edge(share.Max()));
    return {whole.x + low.x, whole.y + low.y, high.x - low.x, high.y - low.y};
}

}  // namespace

Pipeline::Pipeline() {
    // Pictures and targets come and go. Left to tune itself, the allocator soon keeps them in the heap, full of holes.
    constexpr int kSmallestMappedBlock = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kSmallestMappedBlock);
    mallopt(M_TRIM_THRESHOLD, 4 * kSmallestMappedBlock);
    static const Tracked run;  // an owner for the rest of the run, which says that this subscription means to stay
    Scenes::OnLoaded.Add(&run, [](const std::string&) { TextureObject::BeginScene(); });
}

Pipeline& Pipeline::Get() {
    Platform::RequireContext();
    static auto& pipeline = *new Pipeline;  // never destroyed: the context goes first and takes everything with it
    return pipeline;
}

bool Pipeline::IsWanted() { return Graphics::willDraw || Platform::HasContext(); }
Ref<Camera> Pipeline::CurrentCamera() { return currentCamera; }

void Pipeline::ShowScreen() {
    const Target& screen = scratch.Get(Use::Screen, Screen::Width(), Screen::Height(), kWithDepth);
    // The exchange gives false the first time, so the first picture does not wait for a rehearsal.
    // Rehearsing before DrawScreen means that its clear comes afterwards.
    if (std::exchange(hasShown, true)) scene.Rehearse(screen);
    DrawScreen(screen);
    if (!Platform::HasWindow()) return glFlush();

    int width = 0, height = 0;
    Platform::WindowPixels(width, height);
    screen.Bind();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const GLenum filter = width == screen.width && height == screen.height ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, screen.width, screen.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
    Platform::SwapBuffers();
}

void Pipeline::DrawScreen(const Texture& into) { DrawScreen(TextureObject::TargetOf(into)); }

void Pipeline::DrawScreen(const Target& screen) {
    Graphics::LastStatistics() = {};
    screen.Bind();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const Ref<Camera>& camera : Camera::All()) {
        if (!camera || !camera->IsRunning()) continue;
        if (camera->target) {
            camera->Render();
        } else {
            DrawCamera(*camera, screen, Quality::multisamples);
        }
    }
    // Laid out in screen pixels even if the target has another size: on a screen 1280 wide, a clip
    // edge at 320 lands at pixel 160 of a target 640 wide.
    DrawList2D list(Vec2(Screen::Width(), Screen::Height()), {});
    Frame::Guard(nullptr, "OnOverlay", [&] { Graphics::OnOverlay(list); });
    DrawOverlay(list, screen, screen.Whole());
    scratch.DropUnused();
    TextureObject::DropLeftOvers();
}

void Pipeline::DrawCamera(Camera& camera, const Texture& into) {
    DrawCamera(camera, TextureObject::TargetOf(into), into.Samples());
}

void Pipeline::DrawCamera(Camera& camera, const Target& destination, int samples) {
    const Turn turn(camera);
    const Area area = PartOf(destination.Whole(), camera.rect);
    if (!currentCamera || area.width == 0 || area.height == 0) return;

    const View view(camera, camera.ViewMatrix(), camera.ProjectionMatrix(), area.height);
    const PostProfile profile = PostChain::ProfileOf(camera);
    const bool multisamples = camera.allowMultisampling && samples > 1;
    // A camera without a background draws over what the destination already holds. A scratch
    // target would lack that picture, so this camera goes straight there, without multisampling or
    // effects.
    if (camera.background == Camera::Background::None || !(multisamples || PostChain::HasEffects(profile))) {
        scene.Draw(view, destination, area);
    } else {
        const Target& plain = scratch.Get(Use::Scene, area.width, area.height, kWithDepth);
        const Target& first =
            multisamples ? scratch.Get(Use::Samples, area.width, area.height, kWithDepth, samples) : plain;
        scene.Draw(view, first, first.Whole());
        // Renderers run code of their own while the scene is drawn. It may destroy the camera,
        // which the steps below still read.
        if (!currentCamera) return;
        if (multisamples) first.ResolveInto(plain);
        post.Apply(view, profile, plain, destination, area);
    }

    DrawList2D list(camera.PixelRect().Size(), &camera);
    Frame::Guard(&camera, "OnCameraOverlay", [&] { Graphics::OnCameraOverlay(list); });
    DrawOverlay(list, destination, area);
}

void Pipeline::DrawCube(Camera& camera, const Texture& cube, int faceMask) {
    const Turn turn(camera);
    const Target& target = TextureObject::TargetOf(cube);
    const float near = camera.nearClip;
    // Half the width equals the near distance, which gives the 90 degrees that one cube face
    // spans. Bottom and top are swapped to flip the picture; this reverses the winding too, which
    // ScenePass::DrawQueued makes up for through view.upsideDown.
    const Mat4 upsideDown = glm::frustumLH_NO(-near, near, near, -near, near, camera.farClip);
    for (int face = 0; face < 6 && currentCamera; ++face) {
        // Bit n stands for face n: a mask of 5 draws faces 0 and 2. All share one target, so each
        // is copied out before the next.
        if (!(faceMask >> face & 1)) continue;
        const Mat4 pose = Compose(camera.Object()->Position(), TextureObject::FaceRotation(face), kOne);
        scene.Draw(View(camera, glm::inverse(pose), upsideDown, target.height), target, target.Whole());
        TextureObject::CopyToFace(cube, face);
    }
}

void Pipeline::DrawOverlay(const DrawList2D& list, const Target& destination, Area area) {
    if (list.Batches().empty()) return;
    overlayBuffers.Upload(list.Vertices(), list.Indices());
    destination.Bind(area);
    for (GLenum capability : {GL_CULL_FACE, GL_DEPTH_TEST}) glDisable(capability);
    for (GLenum capability : {GL_BLEND, GL_SCISSOR_TEST}) glEnable(capability);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const Vec2 size = list.Size();
    for (const DrawList2D::Batch& batch : list.Batches()) {
        const Rect& clip = batch.clip;
        const Area kept = PartOf(area, {clip.x / size.x, clip.y / size.y, clip.width / size.x, clip.height / size.y});
        glScissor(kept.x, kept.y, kept.width, kept.height);
        if (batch.texture) TextureObject::BindFlat(Slot::MainTex, *batch.texture, batch.repeats);
        // Scale and offset from list to clip space: in a list 800 wide, x = 600 becomes 600 * 2 /
        // 800 - 1 = 0.5. The flag is bit 0 of the features, TEXTURE.
        overlayPrograms.Use(batch.texture != nullptr).Set(Uniform::UvTransform, Vec4(2.0f / size, -1, -1));
        overlayBuffers.DrawRange(batch.firstIndex, batch.indexCount);
    }
}

}  // namespace palisk::gl
