/*
 * Builds a chain of straight segments from node positions and finds where a position, distance or
 * percentage falls on it. UpdateSegments copies the positions, so nodes that move later leave the
 * path unchanged until it runs again. A change to segment ends must be followed by UpdateLenght,
 * because lookups by distance rely on its running totals. Lookups hand out the path's own shared
 * segments, not copies, and those that go through Wrapped throw on an empty path.
 */
#include "framework/waypoints/WaypointPathData.h"

#include "framework/debug/Debug.h"

namespace palisk {
namespace {

constexpr float kArrowLength = 50;  // metres

}  // namespace

void WaypointPathData::UpdateSegments(const Nodes& through) {
    nodes = through;
    segments.clear();
    const int count = int(nodes.size());
    // Set isLoop before the call, as it decides whether a closing segment is made. Four nodes give
    // three segments, or four in a loop, where the modulo joins node 3 back to node 0. No nodes
    // give no segments.
    for (int k = 0; k < (isLoop ? count : count - 1); ++k) {
        WaypointSegmentData& segment = *segments.emplace_back(std::make_shared<WaypointSegmentData>());
        segment.id = k;
        segment.startPosition = nodes[k]->Object()->Position();
        segment.endPosition = nodes[(k + 1) % count]->Object()->Position();
        segment.forward = Normalized(segment.endPosition - segment.startPosition);
        segment.right = -Cross(segment.forward, kUp);
        segment.up = Cross(segment.forward, segment.right);
    }
    UpdateLenght();
}

void WaypointPathData::OffsetSegments(float offset) {
    for (const Segment& segment : segments)
        segment->Offset(*Wrapped(segment->id - 1), *Wrapped(segment->id + 1), offset);
    UpdateLenght();
}

void WaypointPathData::UpdateLenght() {
    // Lengths of 3 and 4 give the ranges 0 to 3 and 3 to 7, and a total of 7.
    length = 0;
    for (const Segment& segment : segments) {
        segment->length = Distance(segment->startPosition, segment->endPosition);
        segment->startDistance = length;
        length += segment->length;
        segment->endDistance = length;
    }
}

const WaypointPathData::Segment& WaypointPathData::Wrapped(int index) const {
    if (segments.empty()) throw std::logic_error("The waypoint path has no segments");
    const int count = int(segments.size());
    // The remainder of a negative number is negative in C++, so the count is added before a second
    // modulo: with 4 segments, -1 becomes 3 and 4 becomes 0.
    return segments[(index % count + count) % count];
}

float WaypointPathData::GetProgress(Vec3 position) const {
    const Segment segment = GetClosestSegment(position);
    return segment ? segment->startDistance + Distance(segment->startPosition, segment->GetClosestPoint(position)) : 0;
}

WaypointPathData::Segment WaypointPathData::GetClosestSegment(Vec3 position) const {
    const Segment* closest = nullptr;
    float best = kInfinity;
    for (const Segment& segment : segments) {
        const float distance = segment->SqrDistanceTo(position);
        // Letting ties through means that a position at the corner of two segments gets the one
        // that starts there.
        if (distance > best) continue;
        best = distance;
        closest = &segment;
    }
    return closest ? *closest : nullptr;
}

WaypointPathData::Segment WaypointPathData::GetClosestSegmentOptimized(int currentIndex, Vec3 position) const {
    const float current = Wrapped(currentIndex)->SqrDistanceTo(position);
    for (int neighbour : {currentIndex + 1, currentIndex - 1}) {
        // A neighbour must be strictly nearer, so a tie keeps the current segment. The one ahead
        // is tried first and wins even if the one behind is nearer still.
        if (Wrapped(neighbour)->SqrDistanceTo(position) < current) return Wrapped(neighbour);
    }
    return Wrapped(currentIndex);
}

WaypointPathData::Segment WaypointPathData::GetNextSegment(int currentIndex, Vec3 position) const {
    const Segment& current = Wrapped(currentIndex);
    const Segment& candidate = Wrapped(currentIndex + (reverse ? -1 : 1));
    return candidate->SqrDistanceTo(position) < current->SqrDistanceTo(position) ? candidate : current;
}

WaypointPathData::Segment WaypointPathData::GetSegmentFromDistance(float distance) const {
    // The binary search needs endDistance to ascend. With ranges 0 to 3 and 3 to 7, a distance of
    // 3 finds the first segment and 5 the second. A negative distance also finds the first, which
    // is why the range is checked afterwards.
    const auto found =
        std::ranges::lower_bound(segments, distance, {}, [](const Segment& segment) { return segment->endDistance; });
    return found != segments.end() && (*found)->DistanceInSegment(distance) ? *found : nullptr;
}

Vec3 WaypointPathData::GetPosition(float percentage) const {
    const float distance = GetDistance(Clamp01(percentage));
    const Segment segment = GetSegmentFromDistance(distance);
    return segment ? segment->GetPosition(distance) : Wrapped(0)->startPosition;
}

Quat WaypointPathData::GetRotation(float percentage) const {
    const Segment segment = GetSegmentFromPercentage(Clamp01(percentage));
    return LookRotation((segment ? segment : Wrapped(0))->GetDirection(reverse));
}

void WaypointPathData::Draw() const {
    if (!drawPath) return;
    for (const Segment& segment : segments) {
        Debug::DrawLine(segment->startPosition, segment->endPosition, pathColor);
        if (!drawArrows) continue;
        // The arrow starts at the end where travel enters the segment.
        Debug::DrawRay(reverse ? segment->endPosition : segment->startPosition,
                       segment->GetDirection(reverse) * kArrowLength, pathColor);
    }
}

}  // namespace palisk
