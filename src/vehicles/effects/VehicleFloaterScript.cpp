#include "vehicles/effects/VehicleFloaterScript.h"

#include <algorithm>
#include <cmath>

#include "camera_audio/cameras/CameraScript.h"
#include "controller/players/zAirConsoleUser.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/WorldText.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(VehicleFloaterScript, Component, multiplier);

namespace {
constexpr float kWidestView = 16.0f / 9;  // a half-height view gets the tags of a quarter, not of the whole screen
constexpr float kComputerTagRange = 28;   // metres; tags keep their size, so a pack's would pile up on the road ahead

/// A split view shrinks its tags by only the square root of its share of the screen's height: a half-height view
/// draws them at 0.71 of full size, which keeps a name 28 rows high on a 1080-row screen without crowding the view.
float SplitViewGrowth(const Camera& camera) { return 1 / std::sqrt(std::clamp(camera.rect.height, 0.25f, 1.0f)); }
}  // namespace

void VehicleFloaterScript::Initialize(Ref<VehicleScript> car) {
    constexpr float kHeadroom = 0.25f;  // metres
    vehicleScript = car;
    offset = kUp * (car->settings->height + kHeadroom);
    if (car->hasCamera) targetCamera = car->cameraScript->cameraComponent;
    textMesh = Object()->Require("Text")->GetComponent<WorldText>();
    fill = Object()->Require("Bar/Fill")->GetComponent<SpriteRenderer>();
    sourceSize = fill->size;
    Camera::OnAnyPreCull.Add(this, &VehicleFloaterScript::Face);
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
    const float viewWidth =
        2 * distance * std::tan(camera.fieldOfView * kDegToRad / 2) * std::min(camera.Aspect(), kWidestView);
    const bool hidden = targetCamera.Get() == &camera || (vehicleScript->data->isAI && distance > kComputerTagRange);
    Object()->SetRotation(LookRotation(eye.Forward()));
    Object()->SetLocalScale(hidden ? kZero : kOne * (viewWidth / multiplier * SplitViewGrowth(camera)));
}

}  // namespace palisk
