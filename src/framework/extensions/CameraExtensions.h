#pragma once

#include "engine/core/Ref.h"

namespace palisk {

class Camera;

/// Fields of view in degrees, at the aspect of the camera's viewport.
namespace CameraExtensions {

float GetHorizontalFov(Ref<Camera> camera);
float GetDiagonalFov(Ref<Camera> camera);
float GetDiagonalFov(Ref<Camera> camera, float verticalFov);
void SetDiagonalFOV(Ref<Camera> camera, float diagonalFov);

}  // namespace CameraExtensions
}  // namespace palisk
