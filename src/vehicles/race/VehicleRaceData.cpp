/*
 * Follows one vehicle along the track's path and turns that into lap progress, a wrong-way warning
 * and the start and finish of its race. Initialize must come first, as it fetches the path and
 * finds the first segment. Update then refreshes the path figures before it tests the finish line,
 * because Lap works from the current progress. A vehicle goes from Pending to Racing at its first
 * counted crossing, and to Finished once its laps exceed maxLaps.
 */
#include "vehicles/race/VehicleRaceData.h"

#include "camera_audio/audio/Audio.h"
#include "framework/extensions/Vector3Extensions.h"
#include "framework/interface/Interface.h"
#include "framework/utils/MathUtils.h"
#include "kart/round/DravoChallengeData.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/track/Tracks.h"

namespace palisk {
namespace {

constexpr float kGateStart = 0.45f;  // shares of the lap
constexpr float kGateEnd = 0.55f;
constexpr float kWrongWayHeading = -0.8f;  // cosine of the angle to the path
constexpr float kWrongWayGrace = 30;       // metres before the line

}  // namespace

void VehicleRaceData::Initialize(Ref<VehicleScript> vehicle) {
    vehicleScript = vehicle;
    checkPoints = Tracks::CurrentTrackData()->checkPoints;
    previousPosition = vehicle->vehicleSpawnData.position;
    path = Tracks::CurrentTrackData()->waypointRootNode->path;
    maxProgress = path->length;
    maxLaps = DravoChallengeData::Current().GetLaps();
    // No segment is known yet, and the neighbour search in UpdatePath needs the last one's id.
    forceUpdateClosestSegment = true;
    UpdatePath();
}

void VehicleRaceData::Update() {
    if (!enabled) return;
    // The clock runs ahead of the line test, so the timer stops at the time of the frame in which
    // the vehicle finishes.
    if (raceState == RaceStates::Racing) UpdateTimer();
    UpdatePath();
    UpdateCheckpoints();
}

void VehicleRaceData::UpdateTimer() { timer = Time::Now() - startTime; }

float VehicleRaceData::Unwrapped(float expected) const {
    // With a lap of 1000, a total of 995 and a progress of 5, round(0.99) adds one lap and gives
    // 1005. Reversing works too, back to 995. The vehicle must move less than half a lap between
    // calls, or the wrong lap is nearest.
    return progress + maxProgress * std::round((expected - progress) / maxProgress);
}

void VehicleRaceData::UpdatePath() {
    const SceneObject& car = *vehicleScript->Object();
    const Vec3 at = car.Position();
    closestSegment = std::exchange(forceUpdateClosestSegment, false)
                         ? path->GetClosestSegment(at)
                         : path->GetClosestSegmentOptimized(closestSegment->id, at);
    closestPoint = closestSegment->GetClosestPoint(at);
    if (showClosestSegment) {
        Debug::DrawLine(closestSegment->startPosition + kUp, closestSegment->endPosition + kUp, {1, 0, 0});
        Debug::DrawLine(at + kUp, closestPoint + kUp, {0, 0, 1});
    }

    distance = Distance(closestSegment->startPosition, closestPoint);
    progress = closestSegment->startDistance + distance;
    // Not counted from `lap`: the path wraps at its first node, which need not be where the line is.
    if (raceState != RaceStates::Pending) totalProgress = Unwrapped(totalProgress);

    const Vec3 toPath = closestPoint - at;
    const bool pathIsToTheRight = MathUtils::LeftRight(Vector3Extensions::Flatten(car.Forward()), toPath, car.Up()) > 0;
    // If the path lies to the right, the vehicle is to its left, hence the minus.
    offset = pathIsToTheRight ? -Length(toPath) : Length(toPath);
    relativeDeltaHeight = std::abs(toPath.y) * Sign(at.y);
    // Arms the next lap in the middle of the track, at 450 to 550 m of 1000, so rolling back and
    // forth over the line counts once.
    if (progress > maxProgress * kGateStart && progress < maxProgress * kGateEnd) checkLapAllowed = true;
    UpdateWrongWay();

    if (progress >= futureProgress) futurePositionSet = false;
    if (futurePositionSet) timeToFuturePosition += Time::Delta();
}

void VehicleRaceData::UpdateWrongWay() {
    const float heading = MathUtils::FrontBack(closestSegment->forward, vehicleScript->Object()->Forward());
    // A cosine of -0.8 is about 143 degrees away from the path's direction. The last 30 m of the
    // path never count as wrong.
    const bool isWrong = heading < kWrongWayHeading && progress <= maxProgress - kWrongWayGrace;
    // The interface is told only when the state changes, not every frame.
    if (std::exchange(wrongWay, isWrong) != isWrong) Interface::ShowWrongWay(isWrong);
}

void VehicleRaceData::UpdateCheckpoints() {
    if (checkPoints.empty()) return;
    const CheckPointData& line = *checkPoints.front();
    const Vec3 to = vehicleScript->Object()->Position();
    // Replaced on every pass, even when no lap is allowed, so the tested stretch is just the last
    // step. Testing the stretch and not the point catches a fast car that jumps the line between
    // two frames.
    const Vec3 from = std::exchange(previousPosition, to);
    Vec3 crossing;
    if (checkLapAllowed && line.type == CheckPointData::Types::FinishLine &&
        MathUtils::LineSegmentsIntersection(crossing, from, to, line.lineLeft, line.lineRight)) {
        Lap();
    }
}

void VehicleRaceData::Lap() {
    checkLapAllowed = false;
    const DravoChallengeData& round = DravoChallengeData::Current();
    const bool countsLaps = raceState == RaceStates::Racing && round.subType == Challenges::SubTypes::Battle;
    if (raceState != RaceStates::Pending && !countsLaps) return;
    if (countsLaps) ++lap;
    // Sets the total afresh from the line's own place. With the line at 995 of 1000 and the car
    // already wrapped to 3, the first crossing gives 1003, not 3.
    totalProgress = Unwrapped(checkPoints.front()->progress + maxProgress * (lap - 1));

    if (raceState == RaceStates::Pending) {
        Debug::LogWarning("[VehicleRaceData] Update() Race is starting for me.");
        raceState = RaceStates::Racing;
        // The clock counts from the round's start, so the time taken to reach the line is
        // included.
        startTime = round.startTime;
    } else if (lap <= maxLaps) {
        Debug::LogWarning("[VehicleRaceData] Update() Doin a lap.");
        if (!vehicleScript->data->isAI) Audio::PlaySFX("Interface/Lap");
    } else {
        Debug::LogWarning("[VehicleRaceData] Update() Race is finished for me. Switch to AI if not and do other stuff");
        Vehicles::Finished(vehicleScript, false);
        raceState = RaceStates::Finished;
    }
}

WaypointPathData::Nodes VehicleRaceData::Waypoints() const {
    Debug::LogError("THIS SHALL NOT BE USED!");
    return {};
}

Vec3 VehicleRaceData::EstimatedPositionOverXSeconds(float seconds) {
    // At 990 of a 1000 m lap, 30 m ahead becomes 20. The call also stores its result and restarts
    // its clock, so a new prediction replaces the last.
    futureProgress = WrapIntoLap(progress + vehicleScript->settings->currentSpeed * seconds);
    const WaypointPathData::Segment segment = path->GetSegmentFromDistance(futureProgress);
    futurePosition = segment->GetPosition(futureProgress) + segment->right * offset;
    timeToFuturePosition = 0;
    futurePositionSet = true;
    return futurePosition;
}

}  // namespace palisk
