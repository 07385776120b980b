#pragma once

#include <cstdint>

#include "cook/model/Model.h"

namespace palisk::cook {

/// A node's pieces in the node's own frame, with shared vertices and levels of detail.
struct IndexedMesh {
    struct Level {
        std::vector<uint32_t> indices;
        float error = 0;  // metres by which it may differ from the whole shape
    };
    struct SubMesh {
        std::string material;
        std::vector<Level> levels;  // the whole shape first, then ever coarser
    };

    explicit IndexedMesh(const ModelNode& node);

    std::vector<ModelVertex> vertices;
    std::vector<SubMesh> subMeshes;
};

/// Deals the pieces of each node that has a cell size out to children, so that they can be culled square by square.
void SplitIntoCells(Model& model);

}  // namespace palisk::cook
