/*
 * Derives from a mesh what collision needs: a convex hull, a triangle tree that can be walked
 * along a segment, and lookups by triangle number. Results are cached by source mesh and made anew
 * once its version has changed. Hull, tree and edge data are built when first asked for and then
 * kept. The tree reads the positions and indices held here in place, so these must neither change
 * nor move once it exists.
 */
#include "engine/physics/internal/CollisionMesh.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <LinearMath/btConvexHullComputer.h>
#include <btBulletCollisionCommon.h>

#include <unordered_map>

#include "engine/physics/internal/Shape.h"
#include "engine/render/Mesh.h"

namespace palisk {
namespace {

/// Empty when the points lie in one plane.
ConvexHull Wrap(const std::vector<Vec3>& points) {
    btConvexHullComputer wrapper;
    wrapper.compute(&points[0].x, sizeof(Vec3), int(points.size()), 0, 0);
    ConvexHull hull;
    // Fewer than four faces cannot enclose a volume.
    if (wrapper.faces.size() < 4) return hull;
    // Corners are picked from the input by index, which avoids the rounding in the wrapper's own
    // vertices.
    for (int i = 0; i < wrapper.vertices.size(); ++i) hull.corners.push_back(points[wrapper.original_vertex_index[i]]);
    for (int i = 0; i < wrapper.faces.size(); ++i) {
        const btConvexHullComputer::Edge* first = &wrapper.edges[wrapper.faces[i]];
        const Vec3 origin = hull.corners[first->getSourceVertex()];
        Vec3 area;
        // Sums a fan of triangles around the first corner. The sum points along the face's normal
        // and is twice its area long, so it also averages a face that is not quite flat.
        for (auto* edge = first->getNextEdgeOfFace(); edge != first; edge = edge->getNextEdgeOfFace()) {
            area +=
                Cross(hull.corners[edge->getSourceVertex()] - origin, hull.corners[edge->getTargetVertex()] - origin);
        }
        // A sliver has no direction worth trusting, and its neighbours close the gap.
        if (LengthSquared(area) < 1e-14f) continue;
        const Vec3 normal = glm::normalize(area);
        // The plane is pushed out to the farthest of all points, so none lies outside it even when
        // rounding has tilted the normal a little.
        float offset = -kInfinity;
        for (Vec3 point : points) offset = std::max(offset, Dot(normal, point));
        hull.faces.push_back({normal, offset});
    }
    return hull;
}

/// Where a tree keeps the frame of its whole numbers, which it does not show.
struct Quantized : btQuantizedBvh {
    // These members are protected. Naming them through a derived type yields pointers to members
    // of the base, which work on any tree without a cast.
    static constexpr auto kLowest = &Quantized::m_bvhAabbMin;
    static constexpr auto kScale = &Quantized::m_bvhQuantization;
};

}  // namespace

std::shared_ptr<CollisionMesh> CollisionMesh::Of(const std::shared_ptr<Mesh>& mesh) {
    struct Entry {
        Liveness source;
        std::uint32_t version = 0;
        std::shared_ptr<CollisionMesh> derived;
    };
    // Never destroyed, so it cannot go before something that still uses it at exit.
    static auto& cache = *new std::unordered_map<const Mesh*, Entry>();

    if (!mesh || mesh->TriangleCount() == 0) return nullptr;
    const auto found = cache.find(mesh.get());
    // The address alone proves nothing, since a new mesh may be placed where a dead one was; hence
    // the check for life as well as version.
    if (found != cache.end() && found->second.source && found->second.version == mesh->Version()) {
        return found->second.derived;
    }
    // Dead entries are cleared only when something is about to be built, which keeps the usual
    // lookup short.
    std::erase_if(cache, [](const auto& entry) { return !entry.second.source; });
    return (cache[mesh.get()] = {mesh->Life(), mesh->Version(), std::make_shared<CollisionMesh>(*mesh)}).derived;
}

CollisionMesh::CollisionMesh(const Mesh& mesh) : positions(mesh.positions), secondUvs(mesh.uv2) {
    std::ranges::copy(mesh.Triangles(), std::back_inserter(indices));
    // Starting at a real vertex keeps the origin out of the bounds of a mesh that lies away from
    // it.
    bounds.center = positions.front();
    for (Vec3 position : positions) bounds.Encapsulate(position);
}

CollisionMesh::~CollisionMesh() = default;

const ConvexHull& CollisionMesh::Hull() {
    if (hull.faces.empty()) hull = Wrap(positions);
    if (hull.faces.empty()) {
        // A flat mesh is given a little thickness, whichever way it lies.
        const float thickness = 0.002f + Length(bounds.extents) * 0.002f;
        // Extents of length 1 give a thickness of 0.004. Each position becomes six points, so a
        // quad of 4 corners is wrapped from 24.
        std::vector<Vec3> thickened;
        for (Vec3 position : positions) {
            for (Vec3 side : {kRight, kLeft, kUp, kDown, kForward, kBack}) {
                thickened.push_back(position + side * thickness);
            }
        }
        hull = Wrap(thickened);
    }
    return hull;
}

btBvhTriangleMeshShape& CollisionMesh::Tree() {
    if (!tree) {
        triangles =
            std::make_unique<btTriangleIndexVertexArray>(int(indices.size() / 3), indices.data(), int(3 * sizeof(int)),
                                                         int(positions.size()), &positions[0].x, int(sizeof(Vec3)));
        // The flag asks for quantized boxes, which TrianglesAlong depends on. The shape only
        // refers to `triangles`, which must therefore outlive it.
        tree = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    }
    return *tree;
}

void CollisionMesh::TrianglesAlong(btTriangleCallback& callback, Vec3 from, Vec3 to) {
    // The segment is taken into the tree's own whole-number space, where a box is read as it is stored: the tree's
    // own walk turns every box it meets back into metres, at a division for each of its six sides.
    btQuantizedBvh& bvh = *Tree().getOptimizedBvh();
    const Vec3 lowest = FromBullet(bvh.*Quantized::kLowest), scale = FromBullet(bvh.*Quantized::kScale);
    const Vec3 origin = (from - lowest) * scale;
    // The direction spans the whole segment, so 0 is `from` and 1 is `to` in the span test below.
    const Vec3 inverse = InverseDirection((to - lowest) * scale - origin);
    unsigned short low[3], high[3];
    // The low side is rounded down and the high side up, so the segment's box can only grow. Both
    // are clamped to the tree's range, while the span test uses the ends as they are.
    bvh.quantizeWithClamp(low, ToBullet(glm::min(from, to)), 0);
    bvh.quantizeWithClamp(high, ToBullet(glm::max(from, to)), 1);

    const btQuantizedBvhNode* nodes = &bvh.getQuantizedNodeArray()[0];
    // Nodes lie in depth-first order and an inner node's escape index is the size of its subtree,
    // so the root's gives the count. A leaf has none, hence the case of a single node.
    const int end = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    for (int index = 0; index < end;) {
        const btQuantizedBvhNode& node = nodes[index];
        const unsigned short* min = node.m_quantizedAabbMin;
        const unsigned short* max = node.m_quantizedAabbMax;
        // Whole-number comparisons reject most boxes before the costlier span test.
        bool met = low[0] <= max[0] && high[0] >= min[0] && low[1] <= max[1] && high[1] >= min[1] && low[2] <= max[2] &&
                   high[2] >= min[2];
        if (met) {
            RaySpan span{0, 1};
            met = span.ClipTo(origin, inverse, Vec3(min[0], min[1], min[2]), Vec3(max[0], max[1], max[2]));
        }
        if (!node.isLeafNode()) {
            // One step leads to the first child; the escape index jumps over the whole subtree.
            index += met ? 1 : node.getEscapeIndex();
            continue;
        }
        ++index;
        if (!met) continue;
        const int triangle = node.getTriangleIndex();
        btVector3 corners[3];
        for (int corner = 0; corner < 3; ++corner)
            corners[corner] = ToBullet(positions[indices[3 * triangle + corner]]);
        // Only the triangle's box is known to be met, and triangles come in tree order rather than
        // by distance, so the callback has to do the exact test.
        callback.processTriangle(corners, node.getPartId(), triangle);
    }
}

void CollisionMesh::SmoothInnerEdges() {
    if (edges) return;
    edges = std::make_unique<btTriangleInfoMap>();
    // The shape keeps a pointer to this map, so the map has to live as long as the tree.
    btGenerateInternalEdgeInfo(&Tree(), edges.get());
}

Vec2 CollisionMesh::Barycentric(int triangle, Vec3 point) const {
    const Vec3 first = positions[indices[3 * triangle]];
    const Vec3 toSecond = positions[indices[3 * triangle + 1]] - first;
    const Vec3 toThird = positions[indices[3 * triangle + 2]] - first;
    const Vec3 area = Cross(toSecond, toThird);
    // Each weight is a part of the triangle's area over the whole. With corners (0,0,0), (1,0,0)
    // and (0,1,0), the point (0.25,0.5,0) gives 0.25 and 0.5.
    return Vec2(Dot(Cross(point - first, toThird), area), Dot(Cross(toSecond, point - first), area)) / Dot(area, area);
}

Vec2 CollisionMesh::SecondUv(int triangle, Vec2 barycentric) const {
    // The triangle may stem from an older version of the mesh. A negative number turns huge in the
    // cast and is turned away too.
    if (secondUvs.empty() || 3 * std::size_t(triangle) >= indices.size()) return {};
    const int* corners = &indices[3 * triangle];
    // The first corner gets what the other two leave: weights of 0.25 and 0.5 leave it 0.25.
    return secondUvs[corners[0]] * (1 - barycentric.x - barycentric.y) + secondUvs[corners[1]] * barycentric.x +
           secondUvs[corners[2]] * barycentric.y;
}

}  // namespace palisk
