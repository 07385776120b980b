#pragma once

#include <memory>
#include <vector>

#include "engine/core/Maths.h"

class btBvhTriangleMeshShape;
class btTriangleCallback;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace palisk {

class Mesh;

struct Plane {
    Vec3 normal;
    float offset = 0;  // of the plane from the origin, along the normal
};

struct ConvexHull {
    std::vector<Vec3> corners;
    std::vector<Plane> faces;
};

/// What physics derives from a mesh: worked out on first use and shared by all its colliders, whatever their scale.
class CollisionMesh {
public:
    /// Null for no mesh or one without triangles.
    static std::shared_ptr<CollisionMesh> Of(const std::shared_ptr<Mesh>& mesh);

    explicit CollisionMesh(const Mesh& mesh);
    ~CollisionMesh();

    const ConvexHull& Hull();
    btBvhTriangleMeshShape& Tree();
    /// Hands `callback` each triangle whose box the segment may cross, in the tree's order.
    void TrianglesAlong(btTriangleCallback& callback, Vec3 from, Vec3 to);
    /// Records how triangles join, so that a sliding body is not kicked by the edges between them.
    void SmoothInnerEdges();
    Vec2 Barycentric(int triangle, Vec3 point) const;
    Vec2 SecondUv(int triangle, Vec2 barycentric) const;

    Bounds bounds;

private:
    std::vector<Vec3> positions;
    std::vector<Vec2> secondUvs;
    std::vector<int> indices;
    ConvexHull hull;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> tree;
    std::unique_ptr<btTriangleInfoMap> edges;
};

}  // namespace palisk
