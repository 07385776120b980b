#pragma once

#include "framework/waypoints/WaypointNodeScript.h"
#include "framework/waypoints/WaypointSegmentData.h"

namespace palisk {

/// Straight segments through a list of nodes, as they stood when it was built. A "percentage" is 0..1 of its length.
struct WaypointPathData {
    enum class DrawModes { Always, Selected };
    using Segment = std::shared_ptr<WaypointSegmentData>;
    using Nodes = std::vector<Ref<WaypointNodeScript>>;

    WaypointPathData() = default;
    explicit WaypointPathData(const Nodes& through) { UpdateSegments(through); }

    Nodes nodes;
    std::vector<Segment> segments;
    bool isClone = false;
    bool isLoop = false;
    bool reverse = false;  // travelled from the end to the start
    float length = 0;
    bool drawHandles = false;
    DrawModes drawMode = DrawModes::Always;
    bool drawPath = true;
    bool drawArrows = false;
    Color pathColor{0, 1, 0};

    void UpdateSegments(const Nodes& through);
    void OffsetSegments(float offset);
    void UpdateLenght();

    /// The distance along the path that is level with a position.
    float GetProgress(Vec3 position) const;
    /// The later of equally near ones; null for an empty path.
    Segment GetClosestSegment(Vec3 position) const;
    /// Tries only that segment and its two neighbours.
    Segment GetClosestSegmentOptimized(int currentIndex, Vec3 position) const;
    /// The following segment in the direction of travel once it is the nearer, else the current one.
    Segment GetNextSegment(int currentIndex, Vec3 position) const;
    /// Null off either end.
    Segment GetSegmentFromDistance(float distance) const;
    Segment GetSegmentFromPercentage(float percentage) const { return GetSegmentFromDistance(GetDistance(percentage)); }

    float GetDistance(float percentage) const { return length * percentage; }
    /// These two clamp the percentage.
    Vec3 GetPosition(float percentage) const;
    Quat GetRotation(float percentage) const;

    /// As debug lines.
    void Draw() const;

private:
    const Segment& Wrapped(int index) const;
};
REFLECT_ENUM(WaypointPathData::DrawModes, Always, Selected);
REFLECT(WaypointPathData, isLoop, reverse, drawHandles, drawMode, drawPath, drawArrows, pathColor);

}  // namespace palisk
