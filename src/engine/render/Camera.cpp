/*
 * Keeps the list of running cameras, converts between world, viewport and screen points, and hands
 * the drawing to gl::Pipeline. The conversions and the projection share HalfSizeAt, the half
 * extent of the view at a distance, so a change there moves them together. They are computed from
 * the object's pose, the lens fields and the target's or screen's size on each call, so there is
 * nothing to refresh after a change.
 */
#include "engine/render/Camera.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <stdexcept>
#include <utility>

#include "engine/platform/Screen.h"
#include "engine/render/Frustum.h"
#include "engine/render/gl/Pipeline.h"

namespace palisk {
namespace {

auto& running = *new std::vector<Camera*>;  // never destroyed: objects may outlive statics

// The clamp keeps the tangent above zero and finite, as it would be neither at 0 and 180 degrees.
// A field of 60 gives tan 30°, about 0.577.
float TanHalfAngle(float fieldOfView) { return std::tan(Clamp(fieldOfView, 0.01f, 179.0f) * kDegToRad / 2); }

}  // namespace

REGISTER_CLASS(Camera, Component, fieldOfView, orthographicSize, nearClip, farClip, rect, depth, cullingMask,
               background, backgroundColor, allowMultisampling, shadowFocus);

Event<Camera&> Camera::OnAnyPreCull;
Event<Camera&> Camera::OnAnyPostRender;

void Camera::OnEnable() { running.push_back(this); }
void Camera::OnDisable() { std::erase(running, this); }

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> cameras(running.begin(), running.end());
    // Stable, so cameras of equal depth are drawn in the order they were enabled.
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return camera->depth; });
    return cameras;
}

// Goes by the order of enabling, not by depth. A tagged camera wins even when it draws into a
// target; the fallback must draw to the screen.
Ref<Camera> Camera::Main() {
    Camera* first = nullptr;
    for (Camera* camera : running) {
        if (camera->Object()->tag == "MainCamera") return camera;
        if (!first && !camera->target) first = camera;
    }
    return first;
}

Ref<Camera> Camera::Current() { return gl::Pipeline::CurrentCamera(); }

// A rect of {0.5, 0, 0.5, 1} on a 1280 x 720 screen gives {640, 0, 640, 720}.
Rect Camera::PixelRect() const {
    const Vec2 whole = target ? Vec2(target->Width(), target->Height()) : Vec2(Screen::Width(), Screen::Height());
    return {rect.x * whole.x, rect.y * whole.y, rect.width * whole.x, rect.height * whole.y};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.width > 0 && pixels.height > 0 ? pixels.width / pixels.height : 1;
}

// Constant for an orthographic view; in perspective it grows with distance, is zero at the camera
// and negative behind it. At 60 degrees, 16:9 and 10 metres it is about (10.26, 5.77).
Vec2 Camera::HalfSizeAt(float distance) const {
    return Vec2(Aspect(), 1) * (orthographicSize > 0 ? orthographicSize : TanHalfAngle(fieldOfView) * distance);
}

// The inverse of the object's pose with its scale left out: the inverse rotation, and the negated
// position turned by it.
Mat4 Camera::ViewMatrix() const {
    const Quat back = Inverse(Object()->Rotation());
    return Compose(back * -Object()->Position(), back, kOne);
}

Mat4 Camera::ProjectionMatrix() const {
    // The frustum is given by its edges on the near plane; the orthographic size ignores the
    // distance.
    const Vec2 half = HalfSizeAt(nearClip);
    return orthographicSize > 0 ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip)
                                : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

bool Camera::Sees(const Bounds& box) const { return Frustum(ProjectionMatrix() * ViewMatrix()).Touches(box); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 local = Object()->InverseTransformDirection(world - Object()->Position());
    const Vec2 half = HalfSizeAt(local.z);
    // In the camera's own plane a perspective view has no extent, so the centre stands in for a
    // division by zero. Points behind come out mirrored with a negative z, which callers must
    // check.
    return {half.y == 0 ? Vec2(0.5f) : Vec2(local) / half * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 local((Vec2(viewport) * 2.0f - 1.0f) * HalfSizeAt(viewport.z), viewport.z);
    return Object()->Position() + Object()->TransformDirection(local);
}

Vec2 Camera::ViewportToScreenPoint(Vec2 viewport) const { return PixelRect().Min() + viewport * PixelRect().Size(); }

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
    // At least one pixel, so that an empty rectangle does not divide by zero.
    return (screen - PixelRect().Min()) / glm::max(PixelRect().Size(), Vec2(1));
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 viewport = WorldToViewportPoint(world);
    return {ViewportToScreenPoint(viewport), viewport.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint({ScreenToViewportPoint(screen), screen.z});
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    // Worked out locally: subtracting two world points would cost a scope its precision far from the origin.
    const Vec2 spread = (viewport * 2.0f - 1.0f) * (HalfSizeAt(1) - HalfSizeAt(0));
    return {ViewportToWorldPoint({viewport, nearClip}), Object()->TransformDirection({spread, 1})};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::Render() {
    if (!target) throw std::logic_error("a camera without a target is only drawn with the screen");
    if (target->GetKind() == Texture::Kind::CubeTarget) return RenderToCube(target);
    gl::Pipeline::Get().DrawCamera(*this, *target);
}

void Camera::RenderTo(const std::shared_ptr<Texture>& picture) {
    // Code run during the drawing may destroy the camera; the reference then turns empty and
    // restore leaves the members alone.
    const Ref<Camera> self = this;
    const Rect ownRect = std::exchange(rect, {0, 0, 1, 1});
    const std::shared_ptr<Texture> ownTarget = std::exchange(target, picture);
    const auto restore = [&] {
        if (!self) return;
        rect = ownRect;
        target = ownTarget;
    };
    // The rectangle and the target are put back on failure too, such as when Render throws because
    // picture is null.
    try {
        Render();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void Camera::RenderToCube(const std::shared_ptr<Texture>& cube, int faceMask) {
    if (!cube || cube->GetKind() != Texture::Kind::CubeTarget) throw std::invalid_argument("not a cube target");
    // Asked after the check above, so a wrong target throws even in a run that never draws.
    if (gl::Pipeline::IsWanted()) gl::Pipeline::Get().DrawCube(*this, *cube, faceMask);
}

}  // namespace palisk
