/*
 * Records markers on the track as plain data, taken from the scene object once, in the
 * constructor. A checkpoint also works out the line that cars cross and its nearest point on the
 * waypoint path, while a pace note adds only its text and a mirrored flag. Moving the marker later
 * does not change a record.
 */
#include "vehicles/race/CheckPointData.h"

#include "framework/debug/Debug.h"
#include "framework/waypoints/WaypointRootNodeScript.h"

namespace palisk {
namespace {

constexpr Color kMagenta{1, 0, 1};
constexpr float kPaceNoteReach = 125;  // metres to either side

}  // namespace

TrackMarkerData::TrackMarkerData(int index, Ref<SceneObject> marker, float distanceAlongPath)
    : id(index),
      referenceObject(marker),
      position(marker->Position()),
      right(marker->Right()),
      forward(marker->Forward()),
      up(marker->Up()),
      progress(distanceAlongPath) {}

CheckPointData::CheckPointData(int index, Ref<SceneObject> marker, float distanceAlongPath,
                               Ref<WaypointRootNodeScript> root)
    : TrackMarkerData(index, marker, distanceAlongPath), name(marker->name), waypointRootNode(root) {
    // CheckPoint is tested first, so a name that holds both words becomes a CheckPoint and not a
    // FinishLine.
    type = Contains(name, "CheckPoint") ? Types::CheckPoint
           : Contains(name, "Finish")   ? Types::FinishLine
                                        : Types::Default;
    // The width already has its default here, as member initializers run before the constructor's
    // body: the ends lie 50 m to either side, along the marker's own right vector.
    lineLeft = position - right * (width / 2);
    lineRight = position + right * (width / 2);
    closestSegment = root->path->GetClosestSegment(position);
    closestPoint = closestSegment->GetClosestPoint(position);
}

void CheckPointData::DrawDebug() const {
    Debug::DrawLine(lineLeft, lineRight, kMagenta);
    Debug::DrawLine(position, closestPoint, {1, 0, 0});
}

PaceNoteData::PaceNoteData(int index, Ref<SceneObject> marker, float distanceAlongPath, std::string note, bool mirrored)
    : TrackMarkerData(index, marker, distanceAlongPath), type(std::move(note)), isMirrored(mirrored) {}

void PaceNoteData::DrawDebug() const {
    Debug::DrawLine(position - right * kPaceNoteReach, position + right * kPaceNoteReach, kMagenta);
}

}  // namespace palisk
