/*
 * Answers how high the ground is at a place and how far that place lies from paths and kept-out
 * zones. Triangles that face upwards are filed in a grid of square cells, and a lookup tests just
 * the triangles of one cell. A lookup sees only the ground added before it, and NeedGround turns a
 * miss into a script error.
 */
#include "cook/model/Landscape.h"

#include <fmt/format.h>

#include "cook/model/Value.h"

namespace palisk::cook {

using glm::vec2, glm::vec3;

namespace {

constexpr float kCellSize = 16;  // metres

// Rounds down and not towards zero, so -0.5 lands in cell -1 and not in cell 0 beside 0.5.
int CellOf(float coordinate) { return int(std::floor(coordinate / kCellSize)); }
// z is always smaller in size than 2^32, so no two cells share a key, even where z is negative:
// (0, -1) gives -1.
int64_t CellKey(int x, int z) { return int64_t(x) * (int64_t(1) << 32) + z; }

}  // namespace

void Landscape::AddGround(const ModelPiece& piece) {
    for (const auto& [a, b, c] : piece.triangles) {
        // Drops walls, undersides and slivers, which also keeps the divisor normal.y in GroundAt
        // above zero.
        if (glm::cross(b.position - a.position, c.position - a.position).y <= 1e-6f) continue;
        Extent extent;
        for (const vec3 point : {a.position, b.position, c.position}) extent.Add(point);
        for (int x = CellOf(extent.low.x); x <= CellOf(extent.high.x); ++x) {
            for (int z = CellOf(extent.low.z); z <= CellOf(extent.high.z); ++z) {
                groundByCell[CellKey(x, z)].push_back({a.position, b.position, c.position});
            }
        }
    }
}

std::optional<Landscape::Spot> Landscape::GroundAt(vec2 place) const {
    constexpr float kSeam = -1e-4f;  // lets a place exactly on an edge belong to both sides
    const auto cell = groundByCell.find(CellKey(CellOf(place.x), CellOf(place.y)));
    if (cell == groundByCell.end()) return std::nullopt;
    std::optional<Spot> highest;
    const vec3 point(place.x, 0, place.y);
    for (const auto& [a, b, c] : cell->second) {
        const vec3 normal = glm::cross(b - a, c - a);
        // Weights of b and c as seen from above. The y of a cross product uses x and z alone, so
        // the point's own height of 0 has no effect.
        const float u = glm::cross(point - a, c - a).y / normal.y, v = glm::cross(b - a, point - a).y / normal.y;
        if (u < kSeam || v < kSeam || 1 - u - v < kSeam) continue;
        const float height = a.y + u * (b.y - a.y) + v * (c.y - a.y);
        if (!highest || height > highest->height) highest = Spot{height, glm::normalize(normal)};
    }
    return highest;
}

Landscape::Spot Landscape::NeedGround(vec2 place) const {
    if (const auto spot = GroundAt(place)) return *spot;
    throw ScriptError(fmt::format("no terrain, road or solid shape lies at {:g},{:g} yet", place.x, place.y));
}

const Path& Landscape::PathNamed(const std::string& name) const {
    const auto found = paths.find(name);
    if (found == paths.end()) throw ScriptError(fmt::format("unknown path '{}'", name));
    return found->second;
}

// Negative inside a path or zone, and the largest float when there is nothing to keep clear of.
float Landscape::Clearance(vec2 place) const {
    float least = std::numeric_limits<float>::max();
    for (const auto& [name, path] : paths) {
        if (path.At(0).width > 0) least = std::min(least, path.Nearest(place).gap);
    }
    for (const Zone& zone : keptOut) least = std::min(least, zone.Gap(place));
    return least;
}

}  // namespace palisk::cook
