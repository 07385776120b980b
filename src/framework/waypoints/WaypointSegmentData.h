#pragma once

#include "engine/core/Maths.h"

namespace palisk {

/// One straight piece of a path. Distances are measured along the path from its start.
struct WaypointSegmentData {
    int id = 0;  // its index in the path
    Vec3 startPosition;
    Vec3 endPosition;
    float startDistance = 0;
    float endDistance = 0;
    float length = 0;
    Vec3 forward;
    Vec3 right;  // this and `up` are shorter than 1 on a slope
    Vec3 up;

    /// A distance off the segment is warned about and gives the nearer end.
    Vec3 GetPosition(float distance) const;
    /// On the segment's endless line.
    Vec3 GetClosestPoint(Vec3 position) const;
    /// To the nearest point between its ends.
    float SqrDistanceTo(Vec3 position) const;
    Vec3 GetDirection(bool reverse = false) const { return reverse ? -forward : forward; }
    /// The share of the segment that has been travelled.
    float GetPercentage(float distance, bool reverse = false) const;
    bool DistanceInSegment(float distance) const { return startDistance <= distance && distance <= endDistance; }
    /// Moves both ends to the right, keeping them joined to neighbours that move too.
    void Offset(const WaypointSegmentData& previous, const WaypointSegmentData& next, float offset);
};

}  // namespace palisk
