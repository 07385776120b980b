#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Mesh.h"

namespace palisk {

struct Surface;

/// What one camera is about to draw. Renderers add to it from `Renderer::Draw`.
class DrawQueue {
public:
    /// Nothing is copied: the mesh must stay as it is until the camera is done. `tint` multiplies the material's
    /// colour.
    void AddMesh(const Mesh& mesh, int subMesh, const Material& material, const Mat4& toWorld, Color tint = kWhite);
    /// Copies the triangles, so they can be made afresh for each camera. They are drawn in the order given.
    void AddTriangles(std::span<const Vertex> corners, std::span<const std::uint32_t> indices, const Material& material,
                      const Mat4& toWorld = Mat4(1));
    /// The same with four corners a quad, clockwise as seen from the front.
    void AddQuads(std::span<const Vertex> corners, const Material& material, const Mat4& toWorld = Mat4(1));

    /// How far, in metres, the surface of what is being added may stray without it showing.
    float Tolerance() const { return source.tolerance; }

    // For the pipeline.

    /// What holds for everything that one renderer adds.
    struct Source {
        Bounds bounds;
        float distance = 0;
        float tolerance = 0;
        bool receivesShadows = true;
    };
    struct Item {
        Source source;
        std::shared_ptr<const Surface> surface;
        const Mesh* mesh = nullptr;  // null for copied triangles
        int subMesh = 0;
        std::uint32_t firstIndex = 0, indexCount = 0;  // of copied triangles
        Mat4 toWorld;
        Color tint = kWhite;
    };

    void Clear();
    /// By queue; opaque items then front to back and blended ones back to front.
    std::vector<const Item*> Sorted() const;

    Source source;
    std::vector<Item> items;
    std::vector<Vertex> copiedVertices;
    std::vector<std::uint32_t> copiedIndices;

private:
    void AddCopied(std::span<const Vertex> corners, std::size_t firstIndex, const Material& material,
                   const Mat4& toWorld);
};

}  // namespace palisk
