/*
 * Keeps a target, steerHelper, moving ahead of the car along the path, picks its sideways offset
 * between walls and other cars, and turns the angle to it into steering. LookAhead sets
 * helperSegment and SteerToTarget sets flatDirection, so DriftAngle and UpdateBendBrake need both
 * to have run. Walls and lanes are measured on the car's turn, and the limits are kept for the
 * frames between. Lane choice, edge nudges, evasion and the return to the car's own lane all work
 * by changing helperHorOffset.
 */
#include "vehicles/drivers/PathDriverScript.h"

#include "engine/physics/Physics.h"
#include "framework/extensions/Vector3Extensions.h"
#include "vehicles/Vehicles.h"

namespace palisk {

REGISTER_CLASS(PathDriverScript, VehicleControllerScript);

namespace {

using Vector3Extensions::Flatten;
using Overlaps = std::array<Ref<Collider>, 8>;

constexpr int kObstacles = Layers::Bit(VehicleLayers::kVehicles);
constexpr float kLaneWidth = 1.5f;           // car widths
constexpr float kWallSearch = 50;            // metres
constexpr float kPushKept = 0.925f;          // a frame
constexpr float kLaneReturnTime = 1;         // seconds
constexpr float kBrakeTime = 1;              // seconds
constexpr float kUnstuckPatience = 2.25f;    // seconds
constexpr float kUnstuckWidening = 5;        // degrees per second
constexpr float kUnstuckForwardLock = 0.3f;  // needing more steering than this, it backs up

}  // namespace

void PathDriverScript::Initialize() {
    Reset();
    carScript = GetComponent<HoverVehicleScript>();
    settings = carScript->settings;
    race = carScript->race;
    const std::string helperName = carScript->data->name + "AIHelper";
    steerHelper = Object()->FindDeep(helperName);
    if (!steerHelper) steerHelper = SceneObject::Create(helperName, Object());
    steerHelper->SetLocalRotation(kNoRotation);  // the last driver may have turned it

    helperSegment = race->closestSegment;
    helperHorOffset = sourceHelperHorOffset = race->offset;
    safeZone = 1.5f * Length(settings->meshBounds.extents);
    carWidth = kLaneWidth * settings->width;
}

bool PathDriverScript::IsMyTurn() const { return Vehicles::CanUpdate(carScript->data->mod); }

// A hit only prepares the way out; raceStates is left to the caller. Zeroing helperResetDuration
// lets ReturnToOwnLane slide the target back from the path afterwards.
bool PathDriverScript::CheckStuck() {
    if (!stuckTest.Update(Object()->Position())) return false;
    positionOverride = helperSegment->GetClosestPoint(Object()->Position());
    helperHorOffset = helperResetDuration = timeStuck = 0;
    return true;
}

void PathDriverScript::LeaveAvoidWhenPast() {
    if (Object()->InverseTransformPoint(positionOverride).z < 0) raceStates = RaceStates::Race;
}

// The look-ahead grows with speed: between 5 and 15 m, half speed gives 10 m. Measuring waits for
// the new segmentPosition, where the rays may start, and precedes the clamp, which uses the limits
// found.
void PathDriverScript::LookAhead(bool inLane) {
    const float gain = tuning.helperMaxForwardOffset - tuning.helperMinForwardOffset;
    helperForwardOffset = tuning.helperMinForwardOffset + gain * settings->currentSpeedPerc;
    const float ahead = race->path->reverse ? -helperForwardOffset : helperForwardOffset;
    const float helperDistance = race->WrapIntoLap(race->progress + ahead);
    helperSegment = race->path->GetSegmentFromDistance(helperDistance);
    segmentPosition = helperSegment->GetPosition(helperDistance);
    if (IsMyTurn()) MeasureLane();

    helperHorOffset = inLane ? Clamp(helperHorOffset + helperAdditionalOffset, maxLeftOffset, maxRightOffset) : 0;
    // The push is added before it shrinks, so it sums to about push / (1 - 0.925): 0.3 m at first
    // shifts the target some 4 m in all, unless a limit stops it.
    helperAdditionalOffset *= kPushKept;
    steerHelper->SetPosition(segmentPosition + helperSegment->right * helperHorOffset);
}

void PathDriverScript::MeasureLane() {
    // Local looks at the walls beside the car itself. A limit under one width means a wall nearer
    // than two, since MeasureRoad has already taken one off.
    if (checkState == CheckStates::Local) {
        MeasureRoad(Object()->Position(), race->closestSegment->right);
        if (std::abs(maxLeftOffset) < settings->width) {
            helperHorOffset += tuning.edgeNudge;
        } else if (maxRightOffset < settings->width) {
            helperHorOffset -= tuning.edgeNudge;
        }
        checkState = CheckStates::Helper;
        return;
    }
    MeasureRoad(segmentPosition, steerHelper->Right());
    if (checkState == CheckStates::Default) return;
    if (IsTargetTaken()) ChooseFreeLane();
    checkState = CheckStates::Local;
}

// A side without a wall keeps its previous limit and adds nothing to maxWidth. For a car 2 m wide
// with walls 7 m to the left and 9 m to the right, the limits become -5 and 7, and maxWidth 16 - 4
// = 12.
void PathDriverScript::MeasureRoad(Vec3 at, Vec3 right) {
    maxWidth = 0;
    for (const auto& [side, limit] : {std::pair(-1.0f, &maxLeftOffset), std::pair(1.0f, &maxRightOffset)}) {
        const Ray ray(at + kUp, right * side);
        const RayHit wall = Physics::Raycast(ray, kWallSearch, Layers::Bit(VehicleLayers::kWalls));
        if (!wall) continue;
        *limit = side * (wall.distance - settings->width);
        maxWidth += wall.distance;
        Debug::DrawLine(ray.origin, wall.point, {1, 0, 0});
    }
    if (maxWidth == 0 && tuning.openRoadReach > 0) {
        maxLeftOffset = -tuning.openRoadReach;
        maxRightOffset = tuning.openRoadReach;
        maxWidth = 2 * tuning.openRoadReach;
    }
    maxWidth = std::max(0.0f, maxWidth - 2 * settings->width);
}

bool PathDriverScript::IsTargetTaken() const {
    const Vec3 target = steerHelper->Position();
    Overlaps slots;
    const std::span found(slots.data(), Physics::OverlapSphere(target, carWidth / 2, slots, kObstacles));
    const auto isShortOfTarget = [&](const Ref<Collider>& collider) {
        return Dot(helperSegment->forward, collider->Object()->Position() - target) < 0;
    };
    const auto isAnothers = [&](const Ref<Collider>& collider) { return collider != carScript->data->collider; };
    return std::ranges::any_of(found, isShortOfTarget) && std::ranges::any_of(found, isAnothers);
}

// Takes the free lane nearest to the car's present offset. A maxWidth of 12 with 3 m lanes gives
// four, centred at -4.5, -1.5, 1.5 and 4.5. One overlap slot is enough, as a single occupant rules
// a lane out. If none is free, the offset stays 0 and Avoid begins all the same.
void PathDriverScript::ChooseFreeLane() {
    helperHorOffset = 0;
    positionOverride = steerHelper->Position();
    const int lanes = RoundToInt(maxWidth / carWidth);
    float nearest = kInfinity;
    for (int lane = 0; lane < lanes; ++lane) {
        const float offset = carWidth * (lane - lanes / 2 + 0.5f);
        const Vec3 point = segmentPosition + helperSegment->right * offset;
        const float swerve = std::abs(offset - race->offset);
        Ref<Collider> occupant;
        if (swerve > nearest || Physics::OverlapSphere(point, carWidth / 2, {&occupant, 1}, kObstacles) > 0) continue;
        nearest = swerve;
        helperHorOffset = offset;
        positionOverride = point;
    }
    helperResetDuration = 0;
    raceStates = RaceStates::Avoid;
}

void PathDriverScript::SteerToTarget() {
    flatDirection = Normalized(Flatten(Object()->Forward()));
    steerAngle = SignedAngle(Flatten(steerHelper->Position() - Object()->Position()), flatDirection, kUp);
    // The axis is the angle's share of maxSteerAngle with its sign turned: a target 15 degrees to
    // the right, with 30 for full lock, gives 0.5.
    targetHorAxis = Clamp(-steerAngle / maxSteerAngle, -1.0f, 1.0f);
}

void PathDriverScript::ReturnToOwnLane() {
    if (helperResetDuration >= kLaneReturnTime) return;
    helperResetDuration += Time::Delta();
    helperHorOffset = Lerp(helperHorOffset, sourceHelperHorOffset, helperResetDuration / kLaneReturnTime);
}

void PathDriverScript::WorkFree(bool giveUp) {
    steerHelper->SetPosition(positionOverride);
    // Widening makes the same angle ask for less lock, so the car goes ahead sooner: 10 degrees
    // off is 0.33 at 30 and backs up, but 0.29 at 35, a second later, and drives forward.
    maxSteerAngle += kUnstuckWidening * Time::Delta();
    SteerToTarget();
    if (Distance(Object()->Position(), positionOverride) <= safeZone) {
        raceStates = RaceStates::Race;
        maxSteerAngle = tuning.maxSteerAngle;
    }
    timeStuck += Time::Delta();
    if (giveUp || Time::RunOut(kUnstuckPatience - timeStuck, Time::Delta())) {
        timeStuck = 0;
        carScript->Relocate(VehicleScript::RelocateTypes::ClosestPoint);
        Debug::LogError("STUCK TOO LONG", Object());
    }

    brake = false;
    verAxisAsBool = true;
    // In reverse the nose swings the other way, so the steering changes sign with the throttle:
    // 0.5 becomes -0.5.
    verAxis = std::abs(targetHorAxis) <= kUnstuckForwardLock ? 1 : -1;
    targetHorAxis *= verAxis;
}

float PathDriverScript::DriftAngle() const {
    return Angle(Flatten(helperSegment->GetDirection(race->path->reverse)), flatDirection);
}

// The brake latches: once set, here or by ForceEvade, it holds for its time even if the angle
// falls or useBrakeOverride is off.
bool PathDriverScript::UpdateBendBrake() {
    if (!brakeOverride) brakeOverride = useBrakeOverride && DriftAngle() > tuning.bendBrakeAngle;
    if (!brakeOverride) return false;
    brakeDuration += Time::Delta();
    if (Time::RunOut(kBrakeTime - brakeDuration, Time::Delta())) {
        brakeOverride = false;
        brakeDuration = 0;
    }
    return true;
}

// Tests a box from the nose to 2 m short of the target, shrunk by a tenth. For a target 12 m away
// and a car 4 m long, depth is 8 and the centre 6 m ahead. A lone hit on the car's own collider
// does not count.
bool PathDriverScript::IsWayBlocked() const {
    const float depth = Length(Flatten(steerHelper->Position() - Object()->Position())) - settings->length / 2 - 2;
    const Vec3 boxPosition = Object()->Position() + Object()->Forward() * ((depth + settings->length) / 2);
    const Vec3 boxSize = Vec3(settings->width / 2 - 0.1f, 0.5f, depth / 2) * 0.9f;
    Overlaps found;
    const int count = Physics::OverlapBox(boxPosition, boxSize, Object()->Rotation(), found, kObstacles);
    return count > 1 || (count == 1 && found[0] != carScript->data->collider);
}

// A source at positive local x lies to the right and pushes left. A push past the wall limit can
// also set the timed brake, which UpdateBendBrake later releases.
void PathDriverScript::ForceEvade(Vec3 sourcePosition) {
    const bool goesLeft = Object()->InverseTransformPoint(sourcePosition).x > 0;
    helperAdditionalOffset = (goesLeft ? -1 : 1) * tuning.forceEvadeMultiplier * settings->width;
    const float wanted = helperHorOffset + helperAdditionalOffset;
    const bool pinned =
        goesLeft ? wanted < maxLeftOffset && (allowBraking || tuning.brakesWhenPinnedLeft) : wanted > maxRightOffset;
    if (pinned) brakeOverride = true;
}

void PathDriverScript::OnContactBegin(const Contact& contact) {
    if (allowEvade && contact.object->GetComponent<VehicleScript>()) ForceEvade(contact.points[0].point);
}

}  // namespace palisk
