#pragma once

#include "vehicles/race/CheckPointData.h"
#include "vehicles/race/StuckTest.h"

namespace palisk {

class VehicleScript;

/// Where one vehicle is in the race. Distances are metres along the track's path.
class VehicleRaceData {
public:
    enum class RaceStates { Pending, Racing, Finished };  // Pending: not yet across the line

    bool enabled = false;
    Ref<VehicleScript> vehicleScript;
    std::shared_ptr<WaypointPathData> path;
    std::vector<std::shared_ptr<CheckPointData>> checkPoints;  // by distance; only the first counts laps

    bool forceUpdateClosestSegment = true;  // search the whole path once, not just the neighbours
    bool showClosestSegment = true;         // as debug lines
    WaypointPathData::Segment closestSegment;
    Vec3 closestPoint;
    float distance = 0;             // into the segment
    float progress = 0;             // into the lap
    float maxProgress = 0;          // a whole lap
    float totalProgress = 0;        // over all laps, without a jump; 0 while Pending
    float offset = 0;               // metres to the right of the path
    float relativeDeltaHeight = 0;  // metres above or below the path; negative only under the world's zero level
    bool wrongWay = false;

    RaceStates raceState = RaceStates::Pending;
    bool checkLapAllowed = true;  // half a lap has been driven since the line last counted
    int lap = 1;
    int maxLaps = 3;
    float startTime = 0;  // game seconds
    float timer = 0;      // seconds

    // The round's to write.
    int position = 1;  // the place; the grid slot until the line is crossed
    int takeDowns = 0;
    int stars = 0;
    float sourceTimer = 0;  // these four make up the time of a computer kart that is forced to finish
    float baseTime = 0;
    float raceOffset = 0;
    float randomOffset = 0;

    // The computer's weapon use keeps these.
    bool target = false;
    Ref<VehicleScript> targetVehicleScript;
    std::vector<Ref<VehicleScript>> targetedBy;

    StuckTest stuckTest;

    // The last prediction, until the vehicle gets there.
    bool futurePositionSet = false;
    Vec3 futurePosition;
    float futureProgress = 0;
    float timeToFuturePosition = 0;  // seconds since it was made

    void Initialize(Ref<VehicleScript> vehicle);
    /// Once a frame. May raise Vehicles::OnVehicleFinished.
    void Update();
    void UpdatePath();
    void UpdateTimer();
    /// Where it will be if it keeps its speed and its lane.
    Vec3 EstimatedPositionOverXSeconds(float seconds);
    /// Any distance, ahead or behind, as one into the lap.
    float WrapIntoLap(float metres) const { return Repeat(metres, maxProgress); }

    /// Obsolete, from before the path had segments: each logs an error and gives nothing.
    WaypointPathData::Nodes Waypoints() const;
    int TotalWaypoints() const { return int(Waypoints().size()); }
    int Waypoint() const { return TotalWaypoints(); }

private:
    void UpdateCheckpoints();
    void UpdateWrongWay();
    void Lap();
    /// `progress` plus the whole laps that bring it nearest to `expected`.
    float Unwrapped(float expected) const;

    Vec3 previousPosition;
};
REFLECT_ENUM(VehicleRaceData::RaceStates, Pending, Racing, Finished);

}  // namespace palisk
