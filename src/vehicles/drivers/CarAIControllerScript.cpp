/*
 * Drives a computer kart by choosing one course each frame: work free, notice that it is stuck, or
 * race. Whichever it was, WriteControls then turns the wanted steering into the control values, so
 * it has to run last.
 */
#include "vehicles/drivers/CarAIControllerScript.h"

#include "framework/flow/ChallengeData.h"

namespace palisk {

REGISTER_CLASS(CarAIControllerScript, PathDriverScript);

CarAIControllerScript::CarAIControllerScript()
    : PathDriverScript({.helperMinForwardOffset = 10,
                        .helperMaxForwardOffset = 30,
                        .maxSteerAngle = 5,
                        .edgeNudge = 0.5f,
                        .forceEvadeMultiplier = 1,
                        .bendBrakeAngle = maxDriftAngle,
                        .openRoadReach = 5,
                        .brakesWhenPinnedLeft = true}) {
    checkState = CheckStates::Helper;
    useBrakeOverride = true;
}

void CarAIControllerScript::Initialize() {
    PathDriverScript::Initialize();
    oilrigOverride = Challenges::challengeData->scene == "Track10";
}

void CarAIControllerScript::OnFrame() {
    if (raceStates == RaceStates::Unstuck) {
        const bool instantly = oilrigOverride && carScript->data->modelName == "Mammoth";
        WorkFree(instantly);
        if (instantly) Debug::LogError("InstaReset Mammoth");
    } else if (CheckStuck()) {
        raceStates = RaceStates::Unstuck;
    } else {
        Race();
    }
    WriteControls();
}

void CarAIControllerScript::Race() {
    // The state as the frame began: if LeaveAvoidWhenPast ends the avoiding, ReturnToOwnLane still
    // waits for the next frame.
    const bool avoiding = raceStates == RaceStates::Avoid;
    if (avoiding) LeaveAvoidWhenPast();
    LookAhead(true);
    // Blocked-way braking waits until all have started. On frames that are not this kart's turn
    // the check is skipped and brake is not refreshed here.
    if (allowBraking && Challenges::challengeData->allStarted && IsMyTurn()) brake = IsWayBlocked();
    SteerToTarget();
    if (!avoiding) ReturnToOwnLane();
    verAxis = 1;
    verAxisAsBool = true;
}

void CarAIControllerScript::WriteControls() {
    constexpr float kStraight = 0.05f;
    horAxis = targetHorAxis;
    horAxisAsBool = horAxis != 0;
    // Small corrections count as straight: 0.04 gives 0 and -0.3 gives -1, though horAxisAsBool is
    // true for both.
    rawHorAxis = std::abs(horAxis) > kStraight ? Sign(horAxis) : 0;
    if (raceStates == RaceStates::Unstuck) {
        drift = brake = false;
    } else {
        if (UpdateBendBrake()) brake = brakeOverride;
        drift = DriftAngle() > maxDriftAngle;
    }
    // A drift request lasts one frame. Coming after the branch, it is honoured even while working
    // free.
    drift |= std::exchange(driftOverride, false);
}

}  // namespace palisk
