/*
 * Runs a kart's shield and the animation that grows and shrinks it. Initialize swaps the kart's
 * mass for a heavy one; when the time is up, OnFrame starts the shrinking, and its finish calls
 * End, which gives the mass back and dismounts. Until then the kart stays shielded, and Renew can
 * still turn the shrinking round.
 */
#include "kart/items/objects/ShieldScript.h"

#include "framework/extensions/ObjectExtensions.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(ShieldAnimationScript, Component, curveIn, curveOut, duration, toggleIn, toggleOut);
REGISTER_CLASS(ShieldScript, Component);

void ShieldAnimationScript::OnCreate() {
    transforms = Object()->Children();
    AnimateIn();
    // Applies the first scale at once, so the parts do not show at their full size until the first
    // frame runs.
    Scale(curveIn.Evaluate(0));
}

void ShieldAnimationScript::Begin(States next) {
    state = next;
    time = 0;
}

void ShieldAnimationScript::Activate(bool animate) {
    Object()->SetActive(true);
    if (animate) AnimateIn();
}

void ShieldAnimationScript::Deactivate(bool animate) {
    if (animate) return AnimateOut();
    Object()->SetActive(false);
}

void ShieldAnimationScript::Scale(float factor) {
    for (const Ref<SceneObject>& part : transforms) part->SetLocalScale(Vec3(factor));
}

void ShieldAnimationScript::OnFrame() {
    if (std::exchange(toggleIn, false)) AnimateIn();
    if (std::exchange(toggleOut, false)) AnimateOut();
    if (state == States::Idle) return;

    Time::CountUp(time, duration);
    const float percentage = InverseLerp(0, duration, time);
    // curveOut is read backwards. With a duration of 0.5, after 0.125 seconds curveIn is read at
    // 0.25 but curveOut at 0.75.
    Scale(state == States::In ? curveIn.Evaluate(percentage) : curveOut.Evaluate(1 - percentage));
    if (time < duration) return;
    // The state turns idle before listeners are called, so an animation that one of them starts
    // after growing in is not overwritten.
    if (std::exchange(state, States::Idle) == States::In) return OnAnimateInDone();
    OnAnimateOutDone();
    Deactivate();
}

void ShieldScript::Initialize(Ref<VehicleScript> kart) {
    Mount(kart, ItemTypes::Shield, {Object()->Child(0), Object()->Child(1), Object()->Child(2), Object()->Child(3)});
    // Has to be read before the mass is changed, or End would give back the shield's own.
    sourceMass = kart->rigidBody->Mass();
    SetKartMass(kMass);
    animation = GetComponent<ShieldAnimationScript>();
    animation->OnAnimateOutDone.Add(this, &ShieldScript::End);
}

void ShieldScript::Renew() {
    lifeTime = kLifeTime;
    // A shield that is not shrinking needs no more than its new time.
    if (!std::exchange(hold, false)) return;
    animation->AnimateIn();
    ObjectExtensions::SetEmissionInChildren(Object(), true);
}

void ShieldScript::OnFrame() {
    // Age goes on returning true, so hold lets through just the first such frame. Otherwise
    // AnimateOut would restart the shrinking each frame and it would never finish.
    if (!Age() || std::exchange(hold, true)) return;
    animation->AnimateOut();
    ObjectExtensions::SetEmissionInChildren(Object(), false);
}

void ShieldScript::SetKartMass(float kilograms) {
    // The settings and the body each hold the mass, and both are changed together to stay equal.
    vehicleScript->settings->mass = kilograms;
    vehicleScript->rigidBody->SetMass(kilograms);
}

void ShieldScript::End() {
    SetKartMass(sourceMass);
    Dismount();
}

}  // namespace palisk
