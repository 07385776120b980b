#pragma once

#include "engine/core/Component.h"

namespace palisk {

class WaypointRootNodeScript;
class WaypointSubNodeScript;

/// A point of a path. Walkers that end here queue up behind it, or spread over its sub-nodes.
class WaypointNodeScript : public Component {
public:
    enum class NodeTypes { Start, Default, End };
    using OnOccupiedByChanged = Event<>;

    static constexpr int kLayer = 31;

    Ref<WaypointRootNodeScript> waypointRootNodeScript;
    NodeTypes type = NodeTypes::Default;
    float radius = 1;
    bool hasSubNodes = false;  // these two are filled from its children, unless the scene lists the sub-nodes
    std::vector<Ref<WaypointSubNodeScript>> subNodes;
    std::vector<Ref<SceneObject>> occupiedBy;  // in order of arrival
    OnOccupiedByChanged OnOccupierAdded;
    OnOccupiedByChanged OnOccupiersCleared;
    OnOccupiedByChanged OnOccupierRemoved;

    /// The free place at the back of the queue.
    Vec3 GetPosition() const;
    int Occupiers() const { return int(occupiedBy.size()); }
    void AddOccupier(Ref<SceneObject> object);
    void RemoveOccupier(Ref<SceneObject> object);
    /// Empties the queue, if the object is in it.
    void ClearOccupiers(Ref<SceneObject> object);

    /// Each sub-node in turn; the node itself when it has none.
    Ref<WaypointNodeScript> GetSubNode();
    Ref<WaypointSubNodeScript> AddSubNode(Vec3 position);

private:
    void OnCreate() override;

    std::size_t subNodeMod = 0;
};
REFLECT_ENUM(WaypointNodeScript::NodeTypes, Start, Default, End);

class WaypointSubNodeScript : public WaypointNodeScript {};

}  // namespace palisk
