#pragma once

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace palisk {

/// A ".glb" resource as a whole: a tree of named nodes, some with meshes.
class Model : public Asset {
public:
    struct Node {
        std::string name;
        int parent = -1;  // parents come before their children
        Vec3 position;
        Quat rotation;
        Vec3 scale = kOne;
        std::shared_ptr<Mesh> mesh;
        bool hidden = false;  // its mesh is only there to collide with
    };

    std::vector<Node> nodes;
    std::vector<std::pair<std::string, std::shared_ptr<Mesh>>> meshes;  // with their names in the file

    /// A new object named after the model that holds the tree, with a MeshRenderer for each mesh.
    Ref<SceneObject> Spawn(Ref<SceneObject> parent = {}) const;
};

}  // namespace palisk
