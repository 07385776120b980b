/*
 * Opens and shuts a pair of car parts within 0.3 seconds. Initialize finds the pair for the models
 * it knows, SetState starts a motion, and OnFrame turns the elapsed time into an openness that
 * each class shows in its own way. On other models the list stays empty and Show has nothing to
 * move.
 */
#include "kart/specials/Openers.h"

#include "framework/extensions/Vector3Extensions.h"
#include "framework/utils/ObjectSearch.h"
#include "kart/weapons/Muzzle.h"

namespace palisk {

REGISTER_CLASS(DoorsControllerScript, Component);
REGISTER_CLASS(CurtainsControllerScript, Component);

namespace {
constexpr float kDoorSwing = 120;  // degrees
}

void OpenerScript::FindLeaves(std::string_view stem) {
    for (const char* side : {"Left", "Right"})
        leaves.push_back(Utils::RequireChild(Object(), fmt::format("{}{}", stem, side)));
}

void OpenerScript::SetState(States newState) {
    duration = 0;
    state = newState;
}

void OpenerScript::OnFrame() {
    if (state == States::Idle) return;
    Time::CountUp(duration, sourceDuration);
    const float lerp = duration / sourceDuration;
    // A third of the way through, opening shows 1/3 and closing 2/3.
    Show(state == States::Open ? lerp : 1 - lerp);
    // Checked after Show, so the end pose is set before the motion stops.
    if (lerp >= 1) state = States::Idle;
}

void DoorsControllerScript::Initialize(std::string_view vehicleName) {
    if (vehicleName == "Undertaker") FindLeaves("UndertakerRearDoor");
    if (vehicleName == "ArmoredTruck") FindLeaves("ArmoredTruckDoor");
    for (const Ref<SceneObject>& door : leaves) closed.push_back(door->LocalRotation());
}

void DoorsControllerScript::Show(float openness) {
    for (std::size_t i = 0; i < leaves.size(); ++i) {
        // The leaves swing in opposite directions, each from its own shut pose; closed runs in the
        // same order as leaves.
        const Quat open = closed[i] * Euler(0, i == 0 ? kDoorSwing : -kDoorSwing, 0);
        leaves[i]->SetLocalRotation(Lerp(closed[i], open, openness));
    }
}

void CurtainsControllerScript::Initialize(std::string_view vehicleName) {
    if (vehicleName == "Camper") FindLeaves("CamperCurtain");
}

void CurtainsControllerScript::Show(float openness) {
    for (const Ref<SceneObject>& curtain : leaves) {
        // Takes a shut curtain to have an x scale of 1; fully open, it is 0.
        curtain->SetLocalScale(Vector3Extensions::SetX(curtain->LocalScale(), 1 - openness));
    }
}

}  // namespace palisk
