/*
 * Collects the triangles of one graphic, cuts them to a rectangle and hands them to the draw list.
 * Positions are turned into pixels and opacity is applied only in Paint, on copies, so one mesh
 * can be painted at several places without being rebuilt. Cutting blends texture coordinates and
 * colours along with positions, so a cut picture is cropped, not squeezed.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/DrawList2D.h"

namespace palisk {

REGISTER_CLASS(Graphic, Component, color);

namespace {

/// Keeps the part of a convex polygon on which `side * (position[axis] - limit)` is not negative.
void CutPolygon(std::vector<UiVertex>& polygon, int axis, float limit, float side) {
    std::vector<UiVertex> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const UiVertex& a = polygon[i];
        const UiVertex& b = polygon[(i + 1) % polygon.size()];
        const float depthA = side * (a.position[axis] - limit);
        const float depthB = side * (b.position[axis] - limit);
        if (depthA >= 0) kept.push_back(a);
        if (depthA * depthB < 0) {
            // The two ends lie strictly on opposite sides here, so the divisor cannot be zero, and
            // a corner exactly on the line is kept once, not doubled. Depths of 3 and -1 put the
            // new corner 3 / 4 of the way from a to b.
            const float share = depthA / (depthA - depthB);
            kept.push_back(
                {Lerp(a.position, b.position, share), Lerp(a.uv, b.uv, share), Lerp(a.color, b.color, share)});
        }
    }
    polygon = std::move(kept);
}

}  // namespace

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    texture = nullptr;
}

void UiMesh::AddQuad(const Rect& area, const Rect& uv, Color color) {
    const auto first = std::uint32_t(vertices.size());
    for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        vertices.push_back({area.Min() + area.Size() * corner, uv.Min() + uv.Size() * corner, color});
    }
    for (const std::uint32_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(first + corner);
}

void UiMesh::Paint(DrawList2D& list, const Placement& toPixels, float alpha) const {
    if (indices.empty()) return;
    std::vector<Vertex2D> corners;
    corners.reserve(vertices.size());
    for (const UiVertex& vertex : vertices) {
        corners.push_back({toPixels.Apply(vertex.position), vertex.uv, vertex.color.WithAlpha(vertex.color.a * alpha)});
    }
    list.AddTriangles(corners, indices, texture);
}

void UiMesh::CutTo(const Rect& area) {
    const std::vector<UiVertex> whole = std::exchange(vertices, {});
    const std::vector<std::uint32_t> triangles = std::exchange(indices, {});
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        std::vector<UiVertex> polygon{whole[triangles[i]], whole[triangles[i + 1]], whole[triangles[i + 2]]};
        for (const int axis : {0, 1}) {
            CutPolygon(polygon, axis, area.Min()[axis], 1);
            CutPolygon(polygon, axis, area.Max()[axis], -1);
        }
        const auto first = std::uint32_t(vertices.size());
        vertices.insert(vertices.end(), polygon.begin(), polygon.end());
        // A triangle cut on four sides stays convex, so a fan from its first corner covers it:
        // five corners give 0 1 2, 0 2 3 and 0 3 4. With fewer than three corners left, no
        // triangle is added.
        for (std::uint32_t corner = 2; corner < polygon.size(); ++corner) {
            indices.insert(indices.end(), {first, first + corner - 1, first + corner});
        }
    }
}

}  // namespace palisk
