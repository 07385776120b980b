#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

namespace palisk {

class Camera;

struct Vertex2D {
    Vec2 position;  // pixels from the lower left corner
    Vec2 uv;
    Color color = kWhite;
};

/// Alpha-blended flat triangles, painted in the order in which they are added; neighbours with the same texture and
/// clip share a draw. A null texture is plain white. UVs outside 0..1 repeat.
class DrawList2D {
public:
    DrawList2D(Vec2 pixels, Ref<Camera> over);

    /// The pixels there are to paint: the screen's, or those of the camera's rectangle.
    Vec2 Size() const { return size; }
    /// The camera whose picture this goes over; empty for the list that goes over the whole screen.
    Ref<Camera> OverCamera() const { return camera; }

    void AddTriangles(std::span<const Vertex2D> corners, std::span<const std::uint32_t> triangles,
                      const std::shared_ptr<Texture>& texture);
    /// Four corners a quad, in order around it.
    void AddQuads(std::span<const Vertex2D> corners, const std::shared_ptr<Texture>& texture);
    void AddRect(Rect area, Color color, const std::shared_ptr<Texture>& texture = {}, Rect uv = {0, 0, 1, 1});

    /// Until the matching PopClip, paints only inside this rectangle and those pushed before.
    void PushClip(Rect area);
    void PopClip();

    struct Batch {
        std::shared_ptr<Texture> texture;
        Rect clip;
        bool repeats = false;
        std::uint32_t firstIndex = 0, indexCount = 0;
    };
    const std::vector<Vertex2D>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    const std::vector<Batch>& Batches() const { return batches; }

private:
    void Finish(std::span<const Vertex2D> corners, std::size_t firstIndex, const std::shared_ptr<Texture>& texture);

    Vec2 size;
    Ref<Camera> camera;
    std::vector<Rect> clips;
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Batch> batches;
};

}  // namespace palisk
