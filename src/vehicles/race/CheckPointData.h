#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "framework/waypoints/WaypointPathData.h"

namespace palisk {

class WaypointRootNodeScript;

/// A marker beside or across the track, as it stood when the record was made.
struct TrackMarkerData {
    TrackMarkerData(int index, Ref<SceneObject> marker, float distanceAlongPath);

    int id;
    Ref<SceneObject> referenceObject;
    Vec3 position;
    Vec3 right;
    Vec3 forward;
    Vec3 up;
    float progress;  // metres along the path
};

/// A line across the track.
struct CheckPointData : TrackMarkerData {
    enum class Types { Default, CheckPoint, FinishLine };

    CheckPointData(int index, Ref<SceneObject> marker, float distanceAlongPath, Ref<WaypointRootNodeScript> root);
    void DrawDebug() const;

    std::string name;
    Types type;         // from the name
    float width = 100;  // metres
    Vec3 lineLeft;
    Vec3 lineRight;
    WaypointPathData::Segment closestSegment;
    Vec3 closestPoint;
    Ref<WaypointRootNodeScript> waypointRootNode;
};
REFLECT_ENUM(CheckPointData::Types, Default, CheckPoint, FinishLine);

/// A co-driver's call at a place on the track.
struct PaceNoteData : TrackMarkerData {
    PaceNoteData(int index, Ref<SceneObject> marker, float distanceAlongPath, std::string note, bool mirrored);
    void DrawDebug() const;

    std::string type;
    bool isMirrored;
};

}  // namespace palisk
