/*
 * Does the geometry of a single path segment: points at a distance, nearest points, share
 * travelled and sideways shifts. It relies on the directions, length and distances that the owning
 * path has filled in.
 */
#include "framework/waypoints/WaypointSegmentData.h"

#include "framework/debug/Debug.h"
#include "framework/utils/MathUtils.h"

namespace palisk {

Vec3 WaypointSegmentData::GetPosition(float distance) const {
    if (distance < startDistance) {
        Debug::LogWarning("Distance is not on this segment! Smaller than startDistance");
        return startPosition;
    }
    if (distance > endDistance) {
        Debug::LogWarning("Distance is not on this segment! Larger than endDistance");
        return endPosition;
    }
    return startPosition + forward * (distance - startDistance);
}

Vec3 WaypointSegmentData::GetClosestPoint(Vec3 position) const {
    return MathUtils::ProjectPointOnLine(startPosition, forward, position);
}

float WaypointSegmentData::SqrDistanceTo(Vec3 position) const {
    return LengthSquared(position - MathUtils::ProjectPointOnLineSegment(startPosition, endPosition, position));
}

float WaypointSegmentData::GetPercentage(float distance, bool reverse) const {
    // On a segment from 10 to 30, distance 15 leaves 0.75 ahead, which gives 0.25 forwards and
    // 0.75 in reverse. A segment without length counts as having nothing ahead, which avoids a
    // division by zero.
    const float ahead = length > 0 ? (endDistance - distance) / length : 0;
    return reverse ? ahead : std::min(1.0f, 1 - ahead);
}

void WaypointSegmentData::Offset(const WaypointSegmentData& previous, const WaypointSegmentData& next, float offset) {
    // Neighbours work out their common corner from the same two right vectors, so both move it to
    // the same point.
    startPosition += Normalized(right + previous.right) * offset;
    endPosition += Normalized(right + next.right) * offset;
}

}  // namespace palisk
