#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Maths.h"

namespace palisk {

class Material;
namespace gl {
struct MeshBuffers;
}

/// One corner of a triangle as it is drawn.
struct Vertex {
    Vec3 position;
    Vec3 normal = kUp;
    Vec2 uv;
    Color color = kWhite;
};

/// Triangles, always readable. "Models/Soldier#Head" loads the mesh of one node of a model; without "#", its first.
///
/// Edit the fields at will, then call Commit. A face is seen from the side where its corners run clockwise, which is
/// the side that Cross(b - a, c - a) points to.
class Mesh : public Asset {
public:
    struct SubMesh {
        std::vector<std::uint32_t> indices;  // three a triangle
        std::shared_ptr<Material> material;  // for a renderer that names none; may be null
    };
    /// A simpler version with the same sub-meshes.
    struct Level {
        float error = 0;  // how far its surface may stray, in the mesh's units
        std::shared_ptr<Mesh> mesh;
    };

    std::vector<Vec3> positions;
    // Each of these is empty or as long as `positions`.
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    std::vector<Vec2> uv;   // from the lower left corner
    std::vector<Vec2> uv2;  // for ray hits; not drawn
    std::vector<Vec4> tangents;
    std::vector<SubMesh> subMeshes;
    std::vector<Level> levels;  // by rising error

    /// Publishes the edits and fits the bounds to the positions. Throws for an index or a stream that does not fit.
    void Commit();
    void Commit(const Bounds& fixedBounds);
    const Bounds& LocalBounds() const { return bounds; }
    /// Changes with every Commit.
    std::uint32_t Version() const { return version; }

    int VertexCount() const { return int(positions.size()); }
    int TriangleCount() const;
    /// The indices of all sub-meshes in a row.
    std::vector<std::uint32_t> Triangles() const;
    /// Replaces the sub-meshes by a single one.
    void SetTriangles(std::vector<std::uint32_t> indices);
    /// With defaults for the missing streams.
    Vertex VertexAt(std::uint32_t index) const;
    /// Appends to the position, normal, colour and first UV streams and returns the new index.
    std::uint32_t AddVertex(const Vertex& vertex);
    void RecalculateNormals();

    /// The simplest level that strays no further than `tolerance`; this mesh when none does.
    const Mesh& Simplified(float tolerance) const;
    std::shared_ptr<Mesh> Copy() const;

    /// A unit square in the xy plane, seen from -z.
    static std::shared_ptr<Mesh> Quad();
    /// A unit cube.
    static std::shared_ptr<Mesh> Cube();

private:
    friend struct gl::MeshBuffers;

    Bounds bounds;
    std::uint32_t version = 0;
    mutable std::shared_ptr<gl::MeshBuffers> buffers;  // made at the first draw
};

}  // namespace palisk
