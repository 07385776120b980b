/*
 * Keeps a tag over a car: OnFrame moves it and refreshes bar and name, while Face, called for a
 * camera before it draws, turns and scales the tag for that view. Initialize must run first, as it
 * finds the parts and subscribes Face. Hiding the tag leaves the subscription in place, and Face
 * then returns early.
 */
#include "vehicles/effects/VehicleFloaterScript.h"

#include <cmath>

#include "camera_audio/cameras/CameraScript.h"
#include "controller/players/zAirConsoleUser.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/WorldText.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(VehicleFloaterScript, Component, multiplier);

void VehicleFloaterScript::Initialize(Ref<VehicleScript> car) {
    constexpr float kHeadroom = 0.25f;  // metres
    vehicleScript = car;
    actualMultiplier = multiplier;
    offset = kUp * (car->settings->height + kHeadroom);
    if (car->hasCamera) targetCamera = car->cameraScript->cameraComponent;
    textMesh = Object()->Require("Text")->GetComponent<WorldText>();
    fill = Object()->Require("Bar/Fill")->GetComponent<SpriteRenderer>();
    sourceSize = fill->size;
    Camera::OnAnyPreCull.Add(this, &VehicleFloaterScript::Face);
    // Filled in before it is hidden, so the first showing starts at the right place.
    OnFrame();
    SetEnabled(false);
}

void VehicleFloaterScript::OnFrame() {
    Object()->SetPosition(vehicleScript->Object()->Position() + offset);
    fill->size.x = sourceSize.x * vehicleScript->data->healthAsPercentage;
    textMesh->text = vehicleScript->airConsoleUser->nickName;
}

void VehicleFloaterScript::Face(Camera& camera) {
    if (!IsRunning()) return;
    const SceneObject& eye = *camera.Object();
    const float distance = Distance(Object()->Position(), eye.Position());
    const float viewWidth = distance * std::tan(camera.fieldOfView * kDegToRad / 2) * 2 * camera.Aspect();
    Object()->SetRotation(LookRotation(targetCamera.Get() == &camera ? eye.Forward() : -eye.Forward()));
    // At 10 metres, a camera with a 60 degree field and an aspect of 2 sees about 23 metres
    // across; divided by 55, the scale is 0.42.
    Object()->SetLocalScale(kOne * (viewWidth / actualMultiplier));
}

}  // namespace palisk
