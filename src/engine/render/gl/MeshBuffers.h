#pragma once

#include <span>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/DrawQueue.h"

namespace palisk::gl {

/// Vertices and indices on the device.
struct MeshBuffers {
    MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    ~MeshBuffers();

    void Upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
    void Upload(std::span<const Vertex2D> vertices, std::span<const std::uint32_t> indices);
    void DrawRange(std::uint32_t firstIndex, std::uint32_t indexCount) const;
    /// Uploads a committed mesh that is only ever drawn, tightly packed, and frees its vertices.
    static void TakeOver(Mesh& mesh);

    /// Draws an item of the queue whose copied triangles were uploaded here; returns the number of triangles.
    int Draw(const DrawQueue::Item& item) const;

private:
    /// The mesh's own buffers, uploaded if it has been committed since.
    static const MeshBuffers& Of(const Mesh& mesh);
    void ListParts(const Mesh& mesh);
    void Store(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices);

    unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    std::uint32_t version = 0;
    std::vector<std::uint32_t> subMeshStarts{0};  // and the end of the last
};

}  // namespace palisk::gl
