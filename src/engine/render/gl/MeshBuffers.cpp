/*
 * Keeps vertices and indices in device buffers and draws ranges of them. A mesh gets buffers of
 * its own when first drawn, and they are filled again when its version differs from theirs.
 * Buffers filled through Upload serve queue items that have no mesh. A mesh that is only drawn can
 * instead be packed and handed over, after which its vertices exist on the device alone.
 */
#include "engine/render/gl/MeshBuffers.h"

#include <epoxy/gl.h>

#include <cstring>
#include <glm/gtc/packing.hpp>
#include <utility>

#include "engine/core/Text.h"
#include "engine/platform/Platform.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/Program.h"

namespace palisk::gl {
namespace {

constexpr std::uint32_t kTrianglesLikeADraw = 100;    // in what they cost this thread
constexpr std::uint32_t kTrianglesAHandOver = 12000;  // about a millisecond's worth

enum Attribute { kPosition, kNormal, kUv, kColor };

/// Half a Vertex, when its last field is left out.
struct PackedVertex {
    // The fields take 12, 4, 8 and 8 bytes. The UV comes last so that a shorter stride can cut it
    // off: 24 bytes in place of 32.
    Vec3 position;
    std::uint32_t normal;
    glm::u16vec4 color;
    Vec2 uv;
};

// Records the buffer bound at the moment in the bound vertex array, so Store has to run first.
// Packed normals alone are normalised; half floats pass unchanged, so colours may exceed 1.
void Point(Attribute attribute, int count, std::size_t stride, std::size_t offset, GLenum type = GL_FLOAT) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, count, type, type == GL_INT_2_10_10_10_REV, GLsizei(stride),
                          reinterpret_cast<void*>(offset));
}

}  // namespace

MeshBuffers::MeshBuffers() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
}

MeshBuffers::~MeshBuffers() {
    // Without a context no GL call may be made.
    if (!Platform::HasContext()) return;
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
}

void MeshBuffers::Store(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) {
    // Comes first because the index buffer's binding is stored in the bound vertex array.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Static is for the first upload of a mesh with parts. It depends on ListParts having run and
    // on the version still being 0, so callers set the version after storing. Meshes that are
    // uploaded again, and copied triangles, count as streams.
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
    // Both versions being 0 means that there is nothing to upload yet; the list of starts then
    // holds a lone 0, and Draw skips the mesh.
    if (buffers.version != mesh.version) {
        buffers.ListParts(mesh);
        std::vector<Vertex> vertices(mesh.positions.size());
        for (std::uint32_t i = 0; i < vertices.size(); ++i) vertices[i] = mesh.VertexAt(i);
        buffers.Upload(vertices, mesh.Triangles());
        buffers.version = mesh.version;
    }
    return buffers;
}

void MeshBuffers::TakeOver(Mesh& mesh) {
    if (!Platform::HasContext()) return;
    // Where all UVs are zero the stream is dropped, and the disabled attribute supplies one
    // constant value for all vertices.
    const bool hasUv = std::ranges::any_of(mesh.uv, [](Vec2 uv) { return uv != Vec2(); });
    const std::size_t stride = hasUv ? sizeof(PackedVertex) : offsetof(PackedVertex, uv);
    std::vector<std::byte> bytes(mesh.positions.size() * stride);
    for (std::uint32_t i = 0; i < mesh.positions.size(); ++i) {
        const Vertex vertex = mesh.VertexAt(i);
        // The packing clamps to -1 to 1, so a longer normal would change direction if it were not
        // normalised first.
        const PackedVertex packed{vertex.position, glm::packSnorm3x10_1x2(Vec4(Normalized(vertex.normal), 0)),
                                  glm::packHalf(ToVec4(vertex.color)), vertex.uv};
        std::memcpy(&bytes[i * stride], &packed, stride);
    }

    MeshBuffers& buffers = *(mesh.buffers = std::make_shared<MeshBuffers>());
    buffers.ListParts(mesh);
    buffers.Store(bytes, mesh.Triangles());
    Point(kPosition, 3, stride, offsetof(PackedVertex, position));
    Point(kNormal, 4, stride, offsetof(PackedVertex, normal), GL_INT_2_10_10_10_REV);
    Point(kColor, 4, stride, offsetof(PackedVertex, color), GL_HALF_FLOAT);
    if (hasUv) Point(kUv, 2, stride, offsetof(PackedVertex, uv));
    // Equal versions keep Of from uploading the mesh again, which would replace these buffers with
    // the emptied streams.
    buffers.version = mesh.version;

    // Exchanging moves each vector into a temporary that dies at once and frees its memory;
    // clear() would keep the capacity.
    const auto release = [](auto&... streams) { (std::exchange(streams, {}), ...); };
    release(mesh.positions, mesh.normals, mesh.colors, mesh.uv);
}

// Running totals, so part i spans entries i to i + 1. Parts of 300 and 60 indices give 0, 300,
// 360.
void MeshBuffers::ListParts(const Mesh& mesh) {
    subMeshStarts = {0};
    for (const Mesh::SubMesh& part : mesh.subMeshes) {
        subMeshStarts.push_back(subMeshStarts.back() + std::uint32_t(part.indices.size()));
    }
}

void MeshBuffers::DrawRange(std::uint32_t firstIndex, std::uint32_t indexCount) const {
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstIndex * sizeof(std::uint32_t)));

    // A software rasteriser transforms on this thread, and its others fill no pixel before they are handed the work.
    static const bool isSoftware = Contains(Graphics::Device().name, "llvmpipe");
    // Shared by all buffers, since the work piles up per thread and not per mesh.
    static std::uint32_t waiting = 0;
    // A draw of 900 indices counts as 300 + 100 = 400, so the thirtieth such draw reaches 12000
    // and flushes. On other devices the first test ends it and nothing is counted.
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
    // A part needs both its start and its end in the list: with three entries, parts 0 and 1 can
    // be drawn.
    if (item.subMesh + 1 >= int(own.subMeshStarts.size())) return 0;  // not committed yet
    const std::uint32_t first = own.subMeshStarts[item.subMesh], count = own.subMeshStarts[item.subMesh + 1] - first;
    own.DrawRange(first, count);
    return int(count / 3);
}

}  // namespace palisk::gl
