/*
 * Blends camera settings over time, either the field of view alone or a whole lens on top of a
 * pose blend. A start captures the lens of both references, each step mixes them into a working
 * lens, and the write step copies that into the object's own camera. Without a lens from both
 * references, the pose still moves and the camera keeps its settings.
 */
#include "framework/tweens/CameraTweens.h"

#include "engine/render/Camera.h"
#include "framework/debug/Debug.h"

namespace palisk {

REGISTER_CLASS(ZTweenFOV, ZTweener, from, to);
REGISTER_CLASS(ZTweenTransformCamera, ZTweenTransform);

namespace {

Ref<Camera> CameraOn(Ref<SceneObject> object) {
    const Ref<Camera> camera = object->GetComponent<Camera>();
    if (!camera) Debug::LogError("Camera missing on {}", object->name);
    return camera;
}

}  // namespace

float ZTweenFOV::Read() {
    if (const Ref<Camera> camera = GetComponent<Camera>()) return camera->fieldOfView;
    Debug::LogError("{} is missing a Camera, Tween requires Camera component to do it's job.", Object()->name);
    return value;
}

void ZTweenFOV::ObjectType() {
    if (const Ref<Camera> camera = GetComponent<Camera>()) camera->fieldOfView = value;
}

bool ZTweenTransformCamera::Capture(Ref<SceneObject> reference, Lens& into) const {
    const Ref<Camera> camera = CameraOn(reference);
    if (camera) into = {camera->backgroundColor, camera->fieldOfView, camera->farClip, camera->nearClip};
    return bool(camera);
}

void ZTweenTransformCamera::SetValue() {
    if (!GetComponent<Camera>()) Debug::LogError("Missing Camera on {}", Object()->name);
    ZTweenTransform::SetValue();
    // The base call comes first because it replaces empty references with the tweened object. A
    // single & runs both captures, so a missing camera is logged for each reference.
    captured = Capture(from, startLens) & Capture(to, endLens);
}

void ZTweenTransformCamera::ChangeValue(float factor) {
    lens = {Lerp(startLens.background, endLens.background, factor),
            Lerp(startLens.fieldOfView, endLens.fieldOfView, factor), Lerp(startLens.farClip, endLens.farClip, factor),
            Lerp(startLens.nearClip, endLens.nearClip, factor)};
    // The base blends the pose and then calls ObjectType, so the lens must be ready by now.
    ZTweenTransform::ChangeValue(factor);
}

void ZTweenTransformCamera::ObjectType() {
    ZTweenTransform::ObjectType();
    const Ref<Camera> camera = CameraOn(Object());
    if (!camera || !captured) return;
    camera->backgroundColor = lens.background;
    camera->fieldOfView = lens.fieldOfView;
    camera->farClip = lens.farClip;
    camera->nearClip = lens.nearClip;
}

}  // namespace palisk
