#include "engine/render/gl/MeshBuffers.h"

#include <epoxy/gl.h>

#include <utility>

#include "engine/core/Text.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"

namespace palisk::gl {
namespace {

constexpr std::uint32_t kTrianglesLikeADraw = 100;    // in what they cost this thread
constexpr std::uint32_t kTrianglesAHandOver = 12000;  // about a millisecond's worth

enum Attribute { kPosition, kNormal, kUv, kColor };

void Point(Attribute attribute, int floats, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, floats, GL_FLOAT, GL_FALSE, GLsizei(stride), reinterpret_cast<void*>(offset));
}

}  // namespace

MeshBuffers::MeshBuffers() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
}

MeshBuffers::~MeshBuffers() {
    if (!Platform::HasContext()) return;
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

void MeshBuffers::Store(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) {
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const GLenum usage = subMeshStarts.size() > 1 && version == 0 ? GL_STATIC_DRAW : GL_STREAM_DRAW;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size()), vertices.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), usage);
}

void MeshBuffers::Upload(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
    Store(std::as_bytes(vertices), indices);
    Point(kPosition, 3, sizeof(Vertex), offsetof(Vertex, position));
    Point(kNormal, 3, sizeof(Vertex), offsetof(Vertex, normal));
    Point(kUv, 2, sizeof(Vertex), offsetof(Vertex, uv));
    Point(kColor, 4, sizeof(Vertex), offsetof(Vertex, color));
}

void MeshBuffers::Upload(std::span<const Vertex2D> vertices, std::span<const std::uint32_t> indices) {
    Store(std::as_bytes(vertices), indices);
    Point(kPosition, 2, sizeof(Vertex2D), offsetof(Vertex2D, position));
    Point(kUv, 2, sizeof(Vertex2D), offsetof(Vertex2D, uv));
    Point(kColor, 4, sizeof(Vertex2D), offsetof(Vertex2D, color));
}

const MeshBuffers& MeshBuffers::Of(const Mesh& mesh) {
    if (!mesh.buffers) mesh.buffers = std::make_shared<MeshBuffers>();
    MeshBuffers& buffers = *mesh.buffers;
    if (buffers.version != mesh.version) {
        buffers.subMeshStarts = {0};
        for (const Mesh::SubMesh& part : mesh.subMeshes) {
            buffers.subMeshStarts.push_back(buffers.subMeshStarts.back() + std::uint32_t(part.indices.size()));
        }
        std::vector<Vertex> vertices(mesh.positions.size());
        for (std::uint32_t i = 0; i < vertices.size(); ++i) vertices[i] = mesh.VertexAt(i);
        buffers.Upload(vertices, mesh.Triangles());
        buffers.version = mesh.version;
    }
    return buffers;
}

void MeshBuffers::TakeOver(Mesh& mesh) {
    if (!Platform::HasContext()) return;
    Of(mesh);
    const auto release = [](auto&... streams) { (std::exchange(streams, {}), ...); };
    release(mesh.positions, mesh.normals, mesh.colors, mesh.uv);
}

void MeshBuffers::DrawRange(std::uint32_t firstIndex, std::uint32_t indexCount) const {
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)));

    // A software rasteriser transforms on this thread, and its others fill no pixel before they are handed the work.
    static const bool isSoftware = Contains(Graphics::Device().name, "llvmpipe");
    static std::uint32_t waiting = 0;
    if (!isSoftware || (waiting += indexCount / 3 + kTrianglesLikeADraw) < kTrianglesAHandOver) return;
    waiting = 0;
    glFlush();
}

int MeshBuffers::Draw(const DrawQueue::Item& item) const {
    if (!item.mesh) {
        DrawRange(item.firstIndex, item.indexCount);
        return int(item.indexCount / 3);
    }
    const MeshBuffers& own = Of(*item.mesh);
    if (item.subMesh + 1 >= int(own.subMeshStarts.size())) return 0;  // not committed yet
    const std::uint32_t first = own.subMeshStarts[item.subMesh], count = own.subMeshStarts[item.subMesh + 1] - first;
    own.DrawRange(first, count);
    return int(count / 3);
}

}  // namespace palisk::gl
