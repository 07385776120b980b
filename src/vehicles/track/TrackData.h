#pragma once

#include <map>

#include "camera_audio/baking/vLighter.h"
#include "framework/utils/ObjectSpawnData.h"
#include "framework/waypoints/WaypointRootNodeScript.h"
#include "vehicles/race/CheckPointData.h"

namespace palisk {

class MeshRenderer;

/// Tells which surface a ray has hit. Each table is keyed by the street object's name.
struct StreetTables {
    std::map<std::string, std::vector<int>> streetSubMeshData;  // triangles up to the end of each sub-mesh
    std::map<std::string, std::vector<int>> streetTriangleData;
    std::map<std::string, Ref<MeshRenderer>> streetRendererData;

    void AddStreet(Ref<MeshRenderer> street);
};

/// An assembled track. docs/content.md says what its scene must hold.
struct TrackData : StreetTables {
    TrackData() = default;
    explicit TrackData(std::string sceneName) : name(std::move(sceneName)) {}

    std::string name = "DesertTrack1";  // of the scene, and the start of each part's name
    bool initialized = false;
    bool isMirrored = true;
    std::vector<std::shared_ptr<CheckPointData>> checkPoints;  // by distance along the path
    std::map<int, ObjectSpawnData> startPositions;
    Ref<SceneObject> track;
    Ref<SceneObject> animations;  // may be missing
    Ref<SceneObject> dummies;
    Ref<SceneObject> path;
    Ref<SceneObject> staticParent;
    Ref<SceneObject> dynamicParent;
    Ref<WaypointRootNodeScript> waypointRootNode;

    void Initialize(Ref<SceneObject> trackPart, Ref<SceneObject> animationsPart, Ref<SceneObject> dummiesPart,
                    Ref<SceneObject> pathPart);
    void SetupStreetSubMeshData();
    void SetupCheckpoints();
    void Update() const;
};
REFLECT(TrackData, name, isMirrored);

/// Street tables made ahead of time by the light bake. A track that carries one is not searched for streets.
class TrackStreetSubMeshDataScript : public Component, public StreetTables, public BakeListener {
public:
    std::vector<Ref<SceneObject>> streetObjects;

    /// Takes in every baked mesh on the street layer.
    void Store() override;
};

}  // namespace palisk
