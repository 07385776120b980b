#include "framework/extensions/CameraExtensions.h"

#include "engine/render/Camera.h"

namespace palisk::CameraExtensions {
namespace {

/// The angle that a picture `factor` times as wide spans from the same distance.
float Widen(float fov, float factor) { return 2 * std::atan(std::tan(fov * kDegToRad / 2) * factor) * kRadToDeg; }

float DiagonalOverHeight(Ref<Camera> camera) { return std::hypot(camera->Aspect(), 1.0f); }

}  // namespace

float GetHorizontalFov(Ref<Camera> camera) { return Widen(camera->fieldOfView, camera->Aspect()); }

float GetDiagonalFov(Ref<Camera> camera) { return GetDiagonalFov(camera, camera->fieldOfView); }

float GetDiagonalFov(Ref<Camera> camera, float verticalFov) { return Widen(verticalFov, DiagonalOverHeight(camera)); }

void SetDiagonalFOV(Ref<Camera> camera, float diagonalFov) {
    camera->fieldOfView = Widen(diagonalFov, 1 / DiagonalOverHeight(camera));
}

}  // namespace palisk::CameraExtensions
