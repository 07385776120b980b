/*
 * Turns a scene's track parts into the data a race uses: tables for finding the sub-mesh and
 * renderer of a street triangle, and checkpoints sorted by their distance along the waypoint path.
 * The tables are copied from the light bake when the track carries one, and are otherwise built
 * from the track's meshes. The waypoint path has to be initialised before the checkpoints are set
 * up, as they are measured against it.
 */
#include "vehicles/track/TrackData.h"

#include "camera_audio/baking/vLighterBakeScript.h"
#include "engine/render/MeshRenderer.h"
#include "framework/database/GameDataBase.h"
#include "framework/extensions/ObjectExtensions.h"
#include "vehicles/data/VehicleTypes.h"
#include "vehicles/track/Tracks.h"

namespace palisk {

REGISTER_DATA_LIST(TrackData, trackData);
REGISTER_CLASS(TrackStreetSubMeshDataScript, Component, streetObjects, streetSubMeshData, streetTriangleData,
               streetRendererData);

namespace {

constexpr int kMaxCheckpoints = 100;
constexpr float kOnFirstNode = 0.01f;  // metres

}  // namespace

void StreetTables::AddStreet(Ref<MeshRenderer> street) {
    if (!street->SharedMesh()) return;
    const std::string& name = street->Object()->name;
    std::vector<int> totals;
    int triangles = 0;
    for (const Mesh::SubMesh& part : street->SharedMesh()->subMeshes) {
        // A running total, so sub-meshes of 30 and 12 indices give 10 and 14. Triangle 11 then
        // lies in the second, the first whose total exceeds it.
        totals.push_back(triangles += int(part.indices.size() / 3));
    }
    const std::vector<std::uint32_t> indices = street->SharedMesh()->Triangles();
    // Streets of the same name share an entry, and the one added last replaces the others.
    streetSubMeshData[name] = totals;
    streetTriangleData[name].assign(indices.begin(), indices.end());
    streetRendererData[name] = street;
}

void TrackStreetSubMeshDataScript::Store() {
    streetObjects.clear();
    static_cast<StreetTables&>(*this) = {};
    for (const Ref<MeshRenderer>& renderer : SceneObject::FindComponentsInScene<MeshRenderer>()) {
        if (renderer->Object()->Layer() != VehicleLayers::kStreet || !renderer->GetComponent<vLighterColorStream>()) {
            continue;
        }
        streetObjects.push_back(renderer->Object());
        AddStreet(renderer);
    }
}

void TrackData::Initialize(Ref<SceneObject> trackPart, Ref<SceneObject> animationsPart, Ref<SceneObject> dummiesPart,
                           Ref<SceneObject> pathPart) {
    track = trackPart;
    animations = animationsPart;
    dummies = dummiesPart;
    path = pathPart;
    staticParent = track->Require("Static");
    dynamicParent = track->Require("Dynamic");
    waypointRootNode = path->GetComponent<WaypointRootNodeScript>();
    waypointRootNode->Initialize();
    SetupStreetSubMeshData();
    SetupCheckpoints();
    initialized = true;
}

void TrackData::SetupStreetSubMeshData() {
    const Ref<TrackStreetSubMeshDataScript> baked = track->GetComponent<TrackStreetSubMeshDataScript>();
    static_cast<StreetTables&>(*this) = baked ? StreetTables(*baked) : StreetTables();
    // A bake decides even when its tables are empty. The search by name is for tracks that carry
    // none.
    if (baked) return;
    for (const Ref<MeshRenderer>& renderer : track->GetComponentsInChildren<MeshRenderer>()) {
        const Ref<SceneObject> object = renderer->Object();
        if (Contains(object->name, "Street") && !ObjectExtensions::IsStatic(object)) AddStreet(renderer);
    }
}

void TrackData::SetupCheckpoints() {
    std::map<float, Ref<SceneObject>> byDistance;
    const auto file = [&](std::string_view markerName) {
        const Ref<SceneObject> marker = dummies->FindDeep(markerName);
        if (!marker) return false;
        // The first node is also the end of the last segment, and a line there has to sort first.
        const float distance = waypointRootNode->path->GetProgress(marker->Position());
        // On a path of 500 m a marker at 499.995 m is filed under 0, and one at 499.98 m stays
        // where it is. A second marker at exactly the same distance replaces the first.
        byDistance[distance > waypointRootNode->path->length - kOnFirstNode ? 0 : distance] = marker;
        return true;
    };
    for (int number = 1; number <= kMaxCheckpoints; ++number) {
        // The numbers have to run on from 1 without a gap: with Checkpoint1, Checkpoint2 and
        // Checkpoint4, the last is not filed.
        if (!file(fmt::format("Checkpoint{}", number))) break;
    }
    if (!file("FinishLine")) Debug::LogError("No finishline checkpoint");

    checkPoints.clear();
    for (const auto& [distance, marker] : byDistance) {
        // The map gives its distances in rising order, so the index passed here is the place along
        // the path, not the number in the marker's name.
        checkPoints.push_back(std::make_shared<CheckPointData>(checkPoints.size(), marker, distance, waypointRootNode));
    }
}

void TrackData::Update() const {
    if (!Tracks::Ensure().debugCheckPoints) return;
    for (const std::shared_ptr<CheckPointData>& checkPoint : checkPoints) checkPoint->DrawDebug();
}

}  // namespace palisk
