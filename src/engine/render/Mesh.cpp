/*
 * Keeps a mesh's vertex streams consistent: callers edit the public fields directly, and Commit
 * then checks them, stores the bounds and stamps a new version. MeshRenderer compares versions to
 * notice that its cached results are stale, so an edit without a Commit can go unseen. The shared
 * quad and cube are built face by face with AddFace and committed like any other mesh.
 */
#include "engine/render/Mesh.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/Reflection.h"

namespace palisk {
namespace {

std::uint32_t lastVersion = 0;  // shared, so that a version also tells meshes apart

// The corners run lower left, upper left, upper right, lower right, so that Cross(b - a, c - a) of
// both triangles points along the normal. `up` must be a unit vector at right angles to it.
void AddFace(Mesh& mesh, Vec3 centre, Vec3 normal, Vec3 up) {
    const Vec3 right = Cross(normal, up);
    const auto first = std::uint32_t(mesh.positions.size());
    for (Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        mesh.AddVertex({centre + right * (corner.x - 0.5f) + up * (corner.y - 0.5f), normal, corner});
    }
    mesh.subMeshes.resize(1);
    for (std::uint32_t corner : {0, 1, 2, 0, 2, 3}) mesh.subMeshes[0].indices.push_back(first + corner);
}

}  // namespace

REGISTER_CLASS(Mesh, Asset);

void Mesh::Commit() {
    // Starting from the first position keeps the origin out of the box: a lone vertex at (5, 0, 0)
    // gives a point there, not a box reaching back to zero.
    Vec3 low = positions.empty() ? kZero : positions[0];
    Vec3 high = low;
    for (Vec3 position : positions) {
        low = glm::min(low, position);
        high = glm::max(high, position);
    }
    Commit(Bounds::FromCorners(low, high));
}

void Mesh::Commit(const Bounds& fixedBounds) {
    bool fits = true;
    for (std::size_t size : {normals.size(), colors.size(), uv.size(), uv2.size(), tangents.size()}) {
        fits &= size == 0 || size == positions.size();
    }
    for (const SubMesh& part : subMeshes) {
        fits &= part.indices.size() % 3 == 0;
        for (std::uint32_t index : part.indices) fits &= index < positions.size();
    }
    // Thrown before the assignments below, so a failed Commit leaves the old bounds and version in
    // place.
    if (!fits) throw std::out_of_range(fmt::format("mesh \"{}\": a stream or an index does not fit", AssetName()));
    bounds = fixedBounds;
    version = ++lastVersion;
}

int Mesh::TriangleCount() const {
    std::size_t count = 0;
    for (const SubMesh& part : subMeshes) count += part.indices.size() / 3;
    return int(count);
}

std::vector<std::uint32_t> Mesh::Triangles() const {
    std::vector<std::uint32_t> all;
    for (const SubMesh& part : subMeshes) all.insert(all.end(), part.indices.begin(), part.indices.end());
    return all;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    subMeshes.resize(1);
    subMeshes[0].indices = std::move(indices);
}

Vertex Mesh::VertexAt(std::uint32_t index) const {
    Vertex vertex{positions[index]};
    if (index < normals.size()) vertex.normal = normals[index];
    if (index < uv.size()) vertex.uv = uv[index];
    if (index < colors.size()) vertex.color = colors[index];
    return vertex;
}

std::uint32_t Mesh::AddVertex(const Vertex& vertex) {
    // `uv2` and `tangents` do not grow here; a mesh that uses them must have them extended too
    // before Commit.
    positions.push_back(vertex.position);
    normals.push_back(vertex.normal);
    uv.push_back(vertex.uv);
    colors.push_back(vertex.color);
    return std::uint32_t(positions.size() - 1);
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), kZero);
    const std::vector<std::uint32_t> indices = Triangles();
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = positions.at(indices[i]);
        // The cross product is twice as long as the triangle's area is large, so big faces weigh
        // more in a shared vertex.
        const Vec3 weighted = Cross(positions.at(indices[i + 1]) - a, positions.at(indices[i + 2]) - a);
        for (std::size_t corner = i; corner < i + 3; ++corner) normals[indices[corner]] += weighted;
    }
    // A vertex without triangles, or whose faces cancel out, has no direction to normalise and
    // takes kUp.
    for (Vec3& normal : normals) normal = normal == kZero ? kUp : normal / Length(normal);
}

const Mesh& Mesh::Simplified(float tolerance) const {
    const Mesh* simplest = this;
    for (const Level& level : levels) {
        if (level.error <= tolerance) simplest = level.mesh.get();
    }
    return *simplest;
}

std::shared_ptr<Mesh> Mesh::Copy() const {
    const auto copy = std::make_shared<Mesh>(*this);
    copy->SetAssetPath({});
    copy->SetAssetName(AssetName());
    // The copy must make buffers of its own, or both meshes would draw from one set. It keeps the
    // original's version until it is committed itself.
    copy->buffers = nullptr;
    return copy;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    static const auto quad = [] {
        const auto mesh = std::make_shared<Mesh>();
        AddFace(*mesh, kZero, kBack, kUp);
        mesh->Commit();
        return mesh;
    }();
    return quad;
}

std::shared_ptr<Mesh> Mesh::Cube() {
    static const auto cube = [] {
        const auto mesh = std::make_shared<Mesh>();
        for (Vec3 normal : {kRight, kLeft, kUp, kDown, kForward, kBack}) {
            // The cross product of parallel vectors is zero, which would flatten the top and
            // bottom faces if they used kUp.
            AddFace(*mesh, normal * 0.5f, normal, normal.y == 0 ? kUp : kForward);
        }
        mesh->Commit();
        return mesh;
    }();
    return cube;
}

}  // namespace palisk
