/*
 * Carries a hit reaction from its start to the moment the kart is given back. Creation hangs the
 * wheels and effects under the body, loads the record and lists the reaction as active. The
 * subclasses then call Turn and EndIf from their updates, until Destroy returns the parts, the
 * steering and the camera and removes the component.
 */
#include "kart/penalties/VehiclePenaltyScript.h"

#include "camera_audio/audio/Audio.h"
#include "camera_audio/cameras/CameraScript.h"
#include "engine/physics/RigidBody.h"
#include "framework/database/GameData.h"
#include "framework/extensions/TransformExtensions.h"
#include "kart/penalties/KartFeedback.h"
#include "vehicles/body/HoverVehicleScript.h"
#include "vehicles/effects/VehicleEffects.h"

namespace palisk {

REGISTER_CLASS(VehiclePenaltyScript, Component);

void VehiclePenaltyScript::OnCreate() {
    carScript = GetComponent<HoverVehicleScript>();
    carScript->wheelsHolder->SetParent(carScript->vehicle);
    carScript->effects->effectObject->SetParent(carScript->vehicle);
    KartFeedback::TriggerDriver(carScript, "Hit");

    penaltyData = GameData::Get<VehiclePenaltyData>(ToString(traits.type));
    penaltyData.type = traits.type;  // the rule of one reaction at a time goes by it, whatever the record says
    carScript->activePenalties.push_back(penaltyData.type);

    if (traits.sound) Audio::PlaySFX3D(traits.sound, Object(), traits.volume, 0, 10, 30);
    if (traits.jumpHeight > 0) Jump();
    if (traits.turnAxis != Traits::kNoTurn) {
        carScript->allowInput = false;
        carScript->controller->Reset();
        SteadyCamera();
    }
    KartFeedback::ShakeView(*carScript, traits.shakeDuration, traits.shakePower);
}

void VehiclePenaltyScript::OnEnable() {
    // With nothing left on the fallback, the next EndIf ends an interrupted reaction, even if its
    // turn or its braking is unfinished.
    if (interrupted) maxDurationFallback = 0;
    // The kart has been put back on the road since, and must not be turned to its old heading.
    startRotation = Object()->Rotation();
    // Keeps the heading and drops pitch and roll: a kart at (20, 90, 5) gets (0, 90, 0).
    targetRotation = Euler(0, Object()->EulerAngles().y, 0);
}

void VehiclePenaltyScript::Jump() {
    carScript->Startle(traits.jumpHeight);
    carScript->rigidBody->SetAngularVelocity(kZero);
}

void VehiclePenaltyScript::SteadyCamera() {
    if (!carScript->cameraScript || !carScript->cameraScript->car) return;
    newCameraTarget = SceneObject::Create("TemporaryCameraTarget", Object());
    TransformExtensions::ResetTo(newCameraTarget, carScript->vehicle, false);
    carScript->cameraScript->car->target = newCameraTarget;
}

float VehiclePenaltyScript::Turn() {
    Time::CountUp(time, penaltyData.duration);
    // The curve is read by the share of the duration that has passed. At 0.5 of 2 seconds that is
    // 0.25; if the curve gives 0.25 there and startvalue is 360, the body is turned by 90.
    const float share = penaltyData.curve.Evaluate(InverseLerp(0, penaltyData.duration, time));
    carScript->settings->bankingVector[traits.turnAxis] = share * penaltyData.startvalue;
    return share;
}

void VehiclePenaltyScript::EndIf(bool done) {
    Time::CountDown(maxDurationFallback, Time::FixedStep());
    if (done || maxDurationFallback == 0) Destroy();
}

void VehiclePenaltyScript::Destroy() {
    int index = 1;
    // The order of this list matters: the wheels return to sibling index 1 and the effects to
    // index 2.
    for (const Ref<SceneObject>& holder : {carScript->wheelsHolder, carScript->effects->effectObject}) {
        TransformExtensions::ResetToParent(holder, Object(), false);
        holder->SetSiblingIndex(index++);
    }
    std::erase(carScript->activePenalties, penaltyData.type);

    if (traits.turnAxis != Traits::kNoTurn) carScript->allowInput = true;
    if (newCameraTarget) {
        const Ref<CameraScript> camera = carScript->cameraScript;
        if (camera && camera->car && camera->car->target == newCameraTarget) camera->car->target = carScript->vehicle;
        newCameraTarget->Destroy();
    }
    SetEnabled(false);
    DestroyComponent();
}

}  // namespace palisk
