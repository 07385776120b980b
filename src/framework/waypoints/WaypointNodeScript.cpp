/*
 * Tracks which objects occupy a waypoint and where the next one should stand. The occupier methods
 * call their hooks only when the list really changes, so repeated calls do no harm. Sub-nodes come
 * from the saved list, the children or AddSubNode, and GetSubNode hands them out in turn.
 */
#include "framework/waypoints/WaypointNodeScript.h"

#include "engine/assets/Resources.h"
#include "framework/waypoints/WaypointRootNodeScript.h"

namespace palisk {
namespace {

constexpr float kQueueGap = 0.5f;  // metres

}  // namespace

REGISTER_CLASS(WaypointNodeScript, Component, waypointRootNodeScript, type, radius, hasSubNodes, subNodes);
REGISTER_CLASS(WaypointSubNodeScript, WaypointNodeScript);

void WaypointNodeScript::OnCreate() {
    Object()->SetLayer(kLayer);
    // A list that is already filled wins over the children.
    if (!subNodes.empty()) return;
    for (const Ref<SceneObject>& child : Object()->Children()) {
        if (const auto subNode = child->GetComponent<WaypointSubNodeScript>()) subNodes.push_back(subNode);
    }
    hasSubNodes = !subNodes.empty();
}

Vec3 WaypointNodeScript::GetPosition() const {
    // Each occupier moves the spot half a metre further back: three put it 1.5 metres behind the
    // node.
    return Object()->Position() - Object()->Forward() * (kQueueGap * float(Occupiers()));
}

void WaypointNodeScript::AddOccupier(Ref<SceneObject> object) {
    if (std::ranges::count(occupiedBy, object) > 0) return;
    occupiedBy.push_back(object);
    OnOccupierAdded();
}

void WaypointNodeScript::RemoveOccupier(Ref<SceneObject> object) {
    if (std::erase(occupiedBy, object) > 0) OnOccupierRemoved();
}

void WaypointNodeScript::ClearOccupiers(Ref<SceneObject> object) {
    // Any one occupier can empty the whole list, but an outsider cannot.
    if (std::ranges::count(occupiedBy, object) == 0) return;
    occupiedBy.clear();
    OnOccupiersCleared();
}

Ref<WaypointNodeScript> WaypointNodeScript::GetSubNode() {
    if (subNodes.empty()) return this;
    // Wraps round: with three sub-nodes, a counter going from 2 to 3 gives the first.
    return subNodes[++subNodeMod % subNodes.size()];
}

Ref<WaypointSubNodeScript> WaypointNodeScript::AddSubNode(Vec3 position) {
    const Ref<SceneObject> object = Resources::LoadTemplate("WaypointSubNode")->Clone(position, kNoRotation, Object());
    hasSubNodes = true;
    return subNodes.emplace_back(object->GetComponent<WaypointSubNodeScript>());
}

}  // namespace palisk
