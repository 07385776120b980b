#pragma once

#include <array>
#include <glm/glm.hpp>
#include <limits>
#include <string>
#include <vector>

namespace palisk::cook {

struct Extent {
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};

    void Add(glm::vec3 point) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    glm::vec3 Size() const { return high - low; }
    glm::vec3 Centre() const { return (low + high) / 2.0f; }
};

struct ModelVertex {
    glm::vec3 position{};
    glm::vec3 normal{};
    glm::vec4 color{1};  // as authored (sRGB), with alpha
    glm::vec2 uv{};
    glm::vec2 lightUv{};
    float light = 1;  // what the occlusion bake leaves
};

/// Faces the side that cross(b - a, c - a) points to.
using ModelTriangle = std::array<ModelVertex, 3>;

/// The triangles of one shape, in the model's frame.
struct ModelPiece {
    std::vector<ModelTriangle> triangles;
    std::string material;
    Extent extent;
    bool shaded = true;  // takes and casts baked occlusion
    bool exact = false;  // the same at every level of detail
};

/// What a node asks of the scene object that is made from it.
struct NodeTraits {
    std::string layer;
    std::string collider;  // "box", "sphere", "mesh" or "convex"
    std::string component;
    bool hidden = false;  // has a mesh that is not drawn
    bool inactive = false;
    bool isStatic = false;
    bool castsShadows = true;
};

struct ModelNode {
    std::string name;
    int parent = -1;
    glm::mat4 pose{1};  // rigid, in the model's frame
    NodeTraits traits;
    float cellSize = 0;  // metres; above 0 the pieces are dealt out to one child for each square of ground
    std::vector<ModelPiece> pieces;
};

struct OcclusionSettings {
    float reach = 0;        // metres; 0 follows the model's size
    float strength = 0.7f;  // share of the light that a wholly enclosed point loses
    bool floor = false;     // the plane y = 0 occludes too
};

struct Model {
    std::vector<ModelNode> nodes;  // the root first, parents before their children
    OcclusionSettings occlusion;
};

}  // namespace palisk::cook
