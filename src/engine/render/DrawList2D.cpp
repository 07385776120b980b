/*
 * Gathers 2D triangles into one vertex list and one index list, and divides the indices into
 * batches that share a texture, a clip and a repeat setting. The Add methods write indices first,
 * counting on their corners to land at the present end of the vertices; Finish then appends those
 * corners or takes the indices back. Nothing may add vertices between the two steps.
 */
#include "engine/render/DrawList2D.h"

#include <stdexcept>

namespace palisk {

// The whole area is the bottom clip and is never popped, so clips.back() is always valid.
DrawList2D::DrawList2D(Vec2 pixels, Ref<Camera> over) : size(pixels), camera(over), clips{{0, 0, size.x, size.y}} {}

void DrawList2D::AddTriangles(std::span<const Vertex2D> corners, std::span<const std::uint32_t> triangles,
                              const std::shared_ptr<Texture>& texture) {
    // Checked before anything is added, so a throw leaves the list as it was.
    if (std::ranges::any_of(triangles, [&](std::uint32_t index) { return index >= corners.size(); })) {
        throw std::out_of_range("a triangle names a corner that was not given");
    }
    const std::size_t firstIndex = indices.size();
    // Indices count from the caller's first corner: with 4 vertices already stored, index 2
    // becomes 6.
    for (std::uint32_t index : triangles) indices.push_back(std::uint32_t(vertices.size()) + index);
    Finish(corners, firstIndex, texture);
}

void DrawList2D::AddQuads(std::span<const Vertex2D> corners, const std::shared_ptr<Texture>& texture) {
    const std::size_t firstIndex = indices.size();
    // Corners go round the outline, and the quad is split between its first and third. Leftover
    // corners get no indices: 6 corners make one quad.
    for (std::size_t quad = 0; quad + 3 < corners.size(); quad += 4) {
        const auto first = std::uint32_t(vertices.size() + quad);
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    Finish(corners, firstIndex, texture);
}

void DrawList2D::AddRect(Rect area, Color color, const std::shared_ptr<Texture>& texture, Rect uv) {
    const auto corner = [&](Vec2 at) {
        return Vertex2D{area.Min() + at * area.Size(), uv.Min() + at * uv.Size(), color};
    };
    const Vertex2D corners[] = {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})};
    AddQuads(corners, texture);
}

void DrawList2D::PushClip(Rect area) {
    const Vec2 low = glm::max(area.Min(), clips.back().Min());
    // Taking the larger of the two keeps the size from going negative. Pushing 150..200 inside
    // 0..100 gives an empty clip at 150.
    const Vec2 high = glm::max(low, glm::min(area.Max(), clips.back().Max()));
    clips.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
}

void DrawList2D::PopClip() {
    if (clips.size() == 1) throw std::logic_error("PopClip without PushClip");
    clips.pop_back();
}

void DrawList2D::Finish(std::span<const Vertex2D> corners, std::size_t firstIndex,
                        const std::shared_ptr<Texture>& texture) {
    // A software rasteriser pays as much for an invisible full-screen fade as for a visible one.
    if (std::ranges::all_of(corners, [](const Vertex2D& corner) { return corner.color.a <= 0; })) {
        // The corners are not stored yet, so the indices are all there is to undo. One visible
        // corner is enough to keep the whole shape.
        indices.resize(firstIndex);
        return;
    }
    // Keeps rounding at the texture's edge from splitting a batch: a uv of 1.0005 does not count
    // as repeating, 1.01 does.
    constexpr float kSlack = 1e-3f;
    const bool repeats = std::ranges::any_of(corners, [](const Vertex2D& corner) {
        return std::max(std::abs(corner.uv.x - 0.5f), std::abs(corner.uv.y - 0.5f)) > 0.5f + kSlack;
    });
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // Only the last batch can be extended, as joining an earlier one would change the order of
    // drawing. Two matching quads in a row share one batch of 12 indices.
    const bool continues = !batches.empty() && batches.back().texture == texture &&
                           batches.back().clip == clips.back() && batches.back().repeats == repeats;
    if (!continues) batches.push_back({texture, clips.back(), repeats, std::uint32_t(firstIndex)});
    batches.back().indexCount += std::uint32_t(indices.size() - firstIndex);
}

}  // namespace palisk
