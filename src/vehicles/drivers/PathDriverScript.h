#pragma once

#include "vehicles/body/HoverVehicleScript.h"

namespace palisk {

/// What the computer driver and the phone driver's autopilot share: a target that runs ahead of the car along the
/// track's path, in a lane that is free and between the walls, and the steering towards it.
/// An offset is metres to the right of the path. Rays and overlaps are spent only on the car's turn.
class PathDriverScript : public VehicleControllerScript, public IContactListener {
public:
    enum class RaceStates { Race, Avoid, Unstuck };
    /// What the car's next turn measures. Helper, which may change lanes, and Local alternate; Default stays.
    enum class CheckStates { Default, Helper, Local };

    RaceStates raceStates = RaceStates::Race;
    CheckStates checkState = CheckStates::Default;
    bool allowBraking = false;      // for a car in the way
    bool allowEvade = false;        // on touching another car
    bool useBrakeOverride = false;  // for sharp bends
    float helperHorOffset = 0;      // of the target

    void Initialize() override;
    /// Pushes the target away from the side that a position is on.
    void ForceEvade(Vec3 sourcePosition);
    void OnContactBegin(const Contact& contact) override;

protected:
    struct Tuning {
        float helperMinForwardOffset;  // metres of look-ahead when standing
        float helperMaxForwardOffset;  // and at `maxSpeed`
        float maxSteerAngle;           // degrees off the target that give full lock
        float edgeNudge;               // metres away from a wall, each time it is found near
        float forceEvadeMultiplier;    // car widths
        float bendBrakeAngle;          // degrees
        float openRoadReach;           // metres to either side where no wall is found; 0 keeps the last limits
        bool brakesWhenPinnedLeft;     // in an evasion, even without `allowBraking`
    };
    static constexpr float maxDriftAngle = 30;  // degrees between heading and road from which it drifts

    explicit PathDriverScript(Tuning chosen) : tuning(chosen), maxSteerAngle(chosen.maxSteerAngle) {}

    bool IsMyTurn() const;
    /// True in the frame in which the car is found stuck.
    bool CheckStuck();
    /// Returns to Race once the chosen gap lies behind.
    void LeaveAvoidWhenPast();
    /// Moves the target ahead; without `inLane` it runs on the path itself.
    void LookAhead(bool inLane);
    /// Sets `targetHorAxis`.
    void SteerToTarget();
    void ReturnToOwnLane();
    /// A frame of rocking back towards the path. The car is put there when that takes too long, or with `giveUp`.
    void WorkFree(bool giveUp);
    /// Degrees between the heading and the road at the target.
    float DriftAngle() const;
    /// Runs the timed brake. True while it holds, its last frame included.
    bool UpdateBendBrake();
    bool IsWayBlocked() const;

    Ref<HoverVehicleScript> carScript;
    std::shared_ptr<VehicleSettings> settings;
    std::shared_ptr<VehicleRaceData> race;
    WaypointPathData::Segment helperSegment;
    float helperForwardOffset = 0;  // metres
    float steerAngle = 0;           // degrees; negative when the target is to the right
    float targetHorAxis = 0;
    bool brakeOverride = false;  // the timed brake holds

private:
    void MeasureLane();
    void MeasureRoad(Vec3 at, Vec3 right);
    bool IsTargetTaken() const;
    void ChooseFreeLane();

    Tuning tuning;
    float maxSteerAngle;  // widens while stuck
    Vec3 flatDirection;   // the heading at the last steering
    StuckTest stuckTest{.sourceStuckDuration = 0.75f, .stuckDuration = 1.5f};
    float timeStuck = 0;      // seconds
    float brakeDuration = 0;  // seconds that the timed brake has held

    Vec3 segmentPosition;              // the look-ahead point on the path
    float sourceHelperHorOffset = 0;   // its own lane
    float helperResetDuration = 0;     // seconds into the return to it
    float helperAdditionalOffset = 0;  // a fading push, added every frame
    float maxLeftOffset = 0;
    float maxRightOffset = 0;
    float maxWidth = 0;     // metres of road between those limits
    float carWidth = 1;     // metres, of a lane
    float safeZone = 2;     // metres from `positionOverride` that count as free again
    Vec3 positionOverride;  // the gap that it is making for, or the way out
};

}  // namespace palisk
