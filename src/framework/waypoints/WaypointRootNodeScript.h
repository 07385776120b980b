#pragma once

#include "framework/waypoints/WaypointPathData.h"

namespace palisk {

/// Turns its child nodes into a path, when it is created and at each Initialize.
class WaypointRootNodeScript : public Component {
public:
    enum class Types { Default, Traffic, Suspect };

    Types type = Types::Default;
    std::array<Color, 3> pathColors{{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}};  // by type
    std::vector<Ref<WaypointNodeScript>> nodes;
    std::vector<Ref<WaypointSubNodeScript>> subNodes;
    std::shared_ptr<WaypointPathData> path = std::make_shared<WaypointPathData>();
    int layerMask = Layers::kAll;  // the ground, for RepositionAndBank

    void Initialize();
    void GetNodes();
    void GetPath();
    /// A path of one's own, moved that far to the right.
    std::shared_ptr<WaypointPathData> GetClonedPath(float offset = 0) const;

    /// Drops each node onto the ground and turns it along the slope towards the next.
    void RepositionAndBank();
    Ref<WaypointNodeScript> AddNode(Vec3 position);
    /// The path, and a line to its first node, as debug lines.
    void Draw(bool selected) const;

private:
    void OnCreate() override { Initialize(); }
};
REFLECT_ENUM(WaypointRootNodeScript::Types, Default, Traffic, Suspect);

}  // namespace palisk
