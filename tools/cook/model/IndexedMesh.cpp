/*
 * Turns the triangles of a model node into shared vertices and, for each material, index lists of
 * falling detail. The constructor moves the corners into the node's frame, merges equal ones and
 * groups the pieces by material, then has Simplify thin out one piece at a time for each level.
 * The levels index one vertex array, so a coarser one adds no vertices. SplitIntoCells changes the
 * model's nodes instead, so it affects only meshes built after it.
 */
#include "cook/model/IndexedMesh.h"

#include <fmt/format.h>
#include <meshoptimizer.h>

#include <algorithm>
#include <map>
#include <utility>

namespace palisk::cook {

using glm::vec3;

namespace {

constexpr size_t kFewestToSimplify = 48;                           // triangles
constexpr float kLevelErrors[] = {0.002f, 0.005f, 0.012f, 0.03f};  // as shares of the mesh's size
constexpr float kLeastGain = 0.75f;  // a level is kept when it has at most this share of the last one's triangles
constexpr float kVanishingSize = 2;  // in errors: a smaller piece is left out

using Indices = std::vector<uint32_t>;

/// The simplifier stops at every change of normal or colour, and a faceted piece is nothing but those. So it is given
/// positions alone, and each corner then takes the vertex at its place whose normal suits the new triangle best.
void Simplify(const Indices& piece, const std::vector<ModelVertex>& vertices, float error, Indices& into) {
    std::map<std::array<float, 3>, uint32_t> placeNumbers;
    std::vector<vec3> places;
    std::vector<Indices> verticesAt;
    Indices welded;
    for (const uint32_t index : piece) {
        const vec3 p = vertices[index].position;
        const auto [entry, isNew] = placeNumbers.emplace(std::array{p.x, p.y, p.z}, uint32_t(places.size()));
        if (isNew) places.push_back(p), verticesAt.emplace_back();
        verticesAt[entry->second].push_back(index);
        welded.push_back(entry->second);
    }
    // The simplifier takes its error as a share of the piece's size, so the metres in `error` are
    // divided by this scale. With an error of 0.03, a piece less than 0.06 across is left out. The
    // piece must have a triangle, as places[0] is read.
    const float scale = meshopt_simplifyScale(&places[0].x, places.size(), sizeof(vec3));
    if (scale < kVanishingSize * error) return;
    // However coarse the level, a piece that stays keeps its bulk.
    constexpr float kMostDistortion = 0.2f;
    // Here error / scale is at most 0.5, so the cap of 0.2 matters for pieces between two and five
    // errors in size. The target count of 0 leaves the error as the limit, and locked borders keep
    // open edges in place.
    Indices coarse(welded.size());
    coarse.resize(meshopt_simplify(coarse.data(), welded.data(), welded.size(), &places[0].x, places.size(),
                                   sizeof(vec3), 0, std::min(error / scale, kMostDistortion),
                                   meshopt_SimplifyLockBorder, nullptr));
    for (size_t i = 0; i < coarse.size(); i += 3) {
        const vec3 a = places[coarse[i]], normal = glm::cross(places[coarse[i + 1]] - a, places[coarse[i + 2]] - a);
        for (size_t corner = i; corner < i + 3; ++corner) {
            into.push_back(std::ranges::max(verticesAt[coarse[corner]], {},
                                            [&](uint32_t index) { return glm::dot(vertices[index].normal, normal); }));
        }
    }
}

}  // namespace

IndexedMesh::IndexedMesh(const ModelNode& node) {
    // Pieces hold positions in the model's frame. The pose has no scale, so its plain inverse also
    // serves for normals.
    const glm::mat4 toLocal = glm::inverse(node.pose);
    std::vector<ModelVertex> corners;
    Extent extent;
    for (const ModelPiece& piece : node.pieces) {
        for (const ModelTriangle& triangle : piece.triangles) {
            for (ModelVertex corner : triangle) {
                corner.position = toLocal * glm::vec4(corner.position, 1);
                corner.normal = glm::mat3(toLocal) * corner.normal;
                extent.Add(corner.position);
                corners.push_back(corner);
            }
        }
    }
    Indices indices(corners.size());
    vertices.resize(meshopt_generateVertexRemap(indices.data(), nullptr, corners.size(), corners.data(), corners.size(),
                                                sizeof(ModelVertex)));
    for (size_t i = 0; i < corners.size(); ++i) vertices[indices[i]] = corners[i];

    std::map<std::string, std::vector<Indices>> piecesByMaterial;
    std::map<std::string, Indices> exactByMaterial;
    auto next = indices.begin();
    for (const ModelPiece& piece : node.pieces) {
        // This test must come before the lookup below, which adds the entry even for an exact
        // piece. Otherwise a second exact piece of the same material would start another sub-mesh.
        if (!piecesByMaterial.contains(piece.material)) subMeshes.push_back({piece.material, std::vector<Level>(1)});
        // The indices lie in the order in which the corners were gathered, so walking the pieces
        // in that same order hands each its own run.
        const auto first = std::exchange(next, next + 3 * std::ssize(piece.triangles));
        auto& simplifiable = piecesByMaterial[piece.material];
        Indices& into = piece.exact ? exactByMaterial[piece.material] : simplifiable.emplace_back();
        into.insert(into.end(), first, next);
    }
    for (auto& [material, levels] : subMeshes) {
        const std::vector<Indices>& pieces = piecesByMaterial[material];
        levels[0].indices = exactByMaterial[material];
        for (const Indices& piece : pieces)
            levels[0].indices.insert(levels[0].indices.end(), piece.begin(), piece.end());
        // Each level starts again from the full pieces, so errors do not add up. For a node with a
        // 10 m diagonal the errors are 0.02, 0.05, 0.12 and 0.3 m. If 1000 triangles become 800,
        // that level is dropped and the next is again compared with the 1000; 600 would be kept.
        for (const float share : kLevelErrors) {
            if (levels.back().indices.size() < 3 * kFewestToSimplify || node.traits.hidden) break;
            Level level{exactByMaterial[material], share * glm::length(extent.Size())};
            for (const Indices& piece : pieces) Simplify(piece, vertices, level.error, level.indices);
            const float kept = float(level.indices.size()) / float(levels.back().indices.size());
            if (kept > 0 && kept <= kLeastGain) levels.push_back(std::move(level));
        }
    }
}

void SplitIntoCells(Model& model) {
    for (size_t index = 0, count = model.nodes.size(); index < count; ++index) {
        const float size = model.nodes[index].cellSize;
        if (size <= 0) continue;
        using Cell = std::pair<int, int>;
        // Rounding down keeps the cells either side of zero apart: with a size of 10, an x of 25
        // falls in cell 2 and an x of -3 in cell -1.
        const auto cellOf = [size](vec3 p) { return Cell(std::floor(p.x / size), std::floor(p.z / size)); };
        std::map<Cell, std::vector<ModelPiece>> cells;
        for (const ModelPiece& piece : std::exchange(model.nodes[index].pieces, {})) {
            const bool staysWhole = std::max(piece.extent.Size().x, piece.extent.Size().z) < size / 2;
            std::map<Cell, ModelPiece> shares;
            for (const ModelTriangle& triangle : piece.triangles) {
                const vec3 middle = (triangle[0].position + triangle[1].position + triangle[2].position) / 3.0f;
                ModelPiece& share = shares[cellOf(staysWhole ? piece.extent.Centre() : middle)];
                share.material = piece.material;
                share.exact = piece.exact;
                share.triangles.push_back(triangle);
            }
            for (auto& [cell, share] : shares) cells[cell].push_back(std::move(share));
        }

        ModelNode& whole = model.nodes[index];
        // The copy is taken before the collider is cleared, so the collider passes to the children
        // while the component and the inactive flag stay with the parent. Adding nodes below may
        // move the array, so from there on only `child` may be read, not `whole`.
        ModelNode child{whole.name, int(index), whole.pose, whole.traits, 0, {}};
        child.traits.component.clear();
        child.traits.inactive = false;
        whole.traits.collider.clear();
        int number = 0;
        for (auto& [cell, pieces] : cells) {
            ModelNode& added = model.nodes.emplace_back(child);
            added.name = fmt::format("{}_{}", child.name, number++);
            added.pieces = std::move(pieces);
        }
    }
}

}  // namespace palisk::cook
