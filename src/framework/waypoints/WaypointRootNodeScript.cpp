/*
 * Collects the waypoint nodes among an object's children and keeps a path through them. GetNodes
 * has to run before GetPath, which builds from the list it leaves. AddNode and RepositionAndBank
 * change the nodes but not the path, so GetPath must follow before the path shows the change.
 */
#include "framework/waypoints/WaypointRootNodeScript.h"

#include "engine/assets/Resources.h"
#include "engine/physics/Physics.h"
#include "framework/debug/Debug.h"
#include "framework/utils/Rays.h"

namespace palisk {
namespace {

constexpr float kGroundRayHeight = 5;  // metres above a node
constexpr float kGroundRayLength = 20;

}  // namespace

REGISTER_CLASS(WaypointRootNodeScript, Component, type, pathColors, path, layerMask);

void WaypointRootNodeScript::Initialize() {
    GetNodes();
    GetPath();
}

void WaypointRootNodeScript::GetNodes() {
    nodes.clear();
    for (const Ref<SceneObject>& child : Object()->Children()) {
        if (const auto node = child->GetComponent<WaypointNodeScript>()) nodes.push_back(node);
    }
    // Nodes report to this root, whichever one they had before.
    for (const auto& node : nodes) node->waypointRootNodeScript = this;
    subNodes = Object()->GetComponentsInChildren<WaypointSubNodeScript>();
}

void WaypointRootNodeScript::GetPath() {
    // An existing path object is kept, so its loop, direction and drawing settings outlive a
    // rebuild and holders of the pointer see the new segments.
    if (!path) path = std::make_shared<WaypointPathData>();
    path->UpdateSegments(nodes);
    path->pathColor = pathColors.at(int(type));
}

std::shared_ptr<WaypointPathData> WaypointRootNodeScript::GetClonedPath(float offset) const {
    auto clone = std::make_shared<WaypointPathData>();
    // Copied before UpdateSegments, which reads isLoop to decide on the closing segment. The
    // drawing settings are left at their defaults.
    clone->isLoop = path->isLoop;
    clone->reverse = path->reverse;
    clone->isClone = true;
    clone->UpdateSegments(nodes);
    clone->OffsetSegments(offset);
    return clone;
}

void WaypointRootNodeScript::RepositionAndBank() {
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const Ref<SceneObject> node = nodes[k]->Object();
        // The ray starts 5 metres above the node and is 20 long, so it finds ground down to 15
        // metres below. A node without a hit keeps its pose.
        const RayHit ground =
            Utils::GetRayCastBelow(node->Position() + kUp * kGroundRayHeight, kGroundRayLength, layerMask);
        if (!ground) {
            Debug::LogError("NO HIT");
            continue;
        }
        // The modulo makes the last node face the first, whether or not the path is a loop.
        const Vec3 toNext = nodes[(k + 1) % nodes.size()]->Object()->Position() - ground.point;
        node->SetPose(ground.point, LookRotation(ProjectOnPlane(toNext, ground.normal), ground.normal));
    }
}

Ref<WaypointNodeScript> WaypointRootNodeScript::AddNode(Vec3 position) {
    const Ref<SceneObject> object = Resources::LoadTemplate("WaypointNode")->Clone(position, kNoRotation, Object());
    const Ref<WaypointNodeScript> node = object->GetComponent<WaypointNodeScript>();
    node->waypointRootNodeScript = this;
    return nodes.emplace_back(node);
}

void WaypointRootNodeScript::Draw(bool selected) const {
    if (selected || path->drawMode == WaypointPathData::DrawModes::Always) path->Draw();
    if (!nodes.empty()) Debug::DrawLine(Object()->Position(), nodes.front()->Object()->Position());
}

}  // namespace palisk
