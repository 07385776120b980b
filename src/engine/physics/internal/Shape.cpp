/*
 * Turns shape recipes into Bullet shapes and answers rays, overlaps and closest points against
 * them. Shape::Make chooses a class by the recipe's kind; the constructor fills `bounds` and
 * `bullet`, and Make adds `center` last. Rays against boxes, hulls and round shapes are worked out
 * here with planes and balls, while those against triangles go through the CollisionMesh.
 * Overlaps, and closest points on convex shapes, go through Bullet's GJK solver in Separation.
 * Points and directions are taken in the shape's own frame, so callers have to bring them there
 * first.
 */
#include "engine/physics/internal/Shape.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <span>

#include "engine/physics/Physics.h"
#include "engine/physics/internal/CollisionMesh.h"

namespace palisk {
namespace {

constexpr float kMargin = 0.02f;        // metres of rounding, which lets shallow contacts take the quick solver
constexpr float kMinHalfSize = 0.002f;  // a flat box still has two sides
// Half sizes, scales and speeds below this count as zero.
constexpr float kNothing = 1e-5f;

float Smallest(Vec3 v) { return std::min({v.x, v.y, v.z}); }
float Largest(Vec3 v) { return std::max({v.x, v.y, v.z}); }

/// Where a ray enters the space behind all the planes; nowhere when it starts there.
bool EnterConvex(std::span<const Plane> planes, Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit) {
    // Stays at -1 when the origin is behind all the planes, which the last line turns into a miss.
    // For a box of half size 1 and a ray from x = -3 along +x, the left face has height 2 and rate
    // -1, so `enter` becomes 2; the right face has height -4 and rate 1, so `leave` becomes at
    // most 4.
    float enter = -1;
    float leave = maxDistance;
    for (const Plane& plane : planes) {
        const float height = Dot(plane.normal, origin) - plane.offset;
        const float rate = Dot(plane.normal, direction);
        // In front of this plane and not getting nearer, so the ray never gets behind it.
        if (height >= 0 && rate >= 0) return false;
        if (rate > 0) {
            leave = std::min(leave, -height / rate);
        } else if (height >= 0 && -height / rate > enter) {
            enter = -height / rate;
            hit.normal = plane.normal;
        }
    }
    hit.distance = enter;
    return enter >= 0 && enter <= leave;
}

/// How far along a unit direction a ray enters a ball at the origin; negative when it does not.
float EnterBall(Vec3 origin, Vec3 direction, float radius) {
    // Going by the point of closest approach keeps a small ball exact at a sniper's range.
    const float closest = -Dot(origin, direction);
    // With radius 1, an origin of (-5, 0.6, 0) and a direction of +x, `closest` is 5 and this is 1
    // - 0.36 = 0.64, so the ray enters at 5 - 0.8 = 4.2.
    const float halfChordSquared = radius * radius - LengthSquared(origin + direction * closest);
    return halfChordSquared < 0 ? -1 : closest - std::sqrt(halfChordSquared);
}

// Both shapes must be convex, as the casts are unchecked. `b` stays at the origin, so the result
// is in its frame: the point found lies on `b`, and the distance is negative when the two overlap.
btPointCollector Separation(const btCollisionShape& a, const btTransform& poseOfA, const btCollisionShape& b) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    btGjkPairDetector detector(static_cast<const btConvexShape*>(&a), static_cast<const btConvexShape*>(&b), &simplex,
                               &depth);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = poseOfA;
    input.m_transformB.setIdentity();
    btPointCollector result;
    detector.getClosestPoints(input, result, nullptr);
    return result;
}

class BoxShape : public Shape {
public:
    explicit BoxShape(Vec3 halfSize) {
        // A half size of (1, 0, 1) becomes (1, 0.002, 1), for rays as well as for Bullet.
        bounds.extents = glm::max(halfSize, kMinHalfSize);
        bullet = std::make_unique<btBoxShape>(ToBullet(bounds.extents));
    }

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit) const override {
        const Vec3 half = bounds.extents;
        const Plane faces[] = {{kRight, half.x}, {kLeft, half.x},    {kUp, half.y},
                               {kDown, half.y},  {kForward, half.z}, {kBack, half.z}};
        return EnterConvex(faces, origin, direction, maxDistance, hit);
    }
};

/// Everything within `radius` of a segment: a capsule, or a sphere when the segment is a point.
class RoundShape : public Shape {
public:
    // The smallest half size is the radius and the rest is the segment: (0.5, 1, 0.5) gives radius
    // 0.5 and `tip` (0, 0.5, 0). Bullet's capsule wants the length between the centres of its end
    // balls, here 2 * 0.5 = 1. The recipe should be longer on one axis at most, so that `tip` lies
    // along it.
    explicit RoundShape(Vec3 halfSize) : radius(Smallest(halfSize)), tip(halfSize - radius) {
        bounds.extents = halfSize;
        if (tip.x > 0) {
            bullet = std::make_unique<btCapsuleShapeX>(radius, 2 * tip.x);
        } else if (tip.y > 0) {
            bullet = std::make_unique<btCapsuleShape>(radius, 2 * tip.y);
        } else if (tip.z > 0) {
            bullet = std::make_unique<btCapsuleShapeZ>(radius, 2 * tip.z);
        } else {
            bullet = std::make_unique<btSphereShape>(radius);
        }
    }

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit) const override {
        // A start inside is a miss, as in EnterConvex. Without this test a ray could still hit an
        // end ball from within the capsule.
        if (LengthSquared(FromSegment(origin)) < radius * radius) return false;
        float nearest = kInfinity;
        // A capsule is two balls and a cylinder joined, so the nearest entry into one of them is
        // the entry into the whole.
        for (float distance : {EnterBall(origin - tip, direction, radius), EnterBall(origin + tip, direction, radius),
                               EnterSide(origin, direction)}) {
            if (distance >= 0) nearest = std::min(nearest, distance);
        }
        if (nearest == kInfinity || nearest > maxDistance) return false;
        hit.distance = nearest;
        hit.normal = FromSegment(origin + direction * nearest);
        return true;
    }

    // A ball has 2/5 r² where its box has 2/3 r².
    Vec3 UnitInertia() const override { return Shape::UnitInertia() * 0.6f; }

private:
    Vec3 FromSegment(Vec3 point) const { return point - glm::clamp(point, -tip, tip); }

    float EnterSide(Vec3 origin, Vec3 direction) const {
        const Vec3 axis = Normalized(tip);
        const Vec3 across = direction - axis * Dot(direction, axis);
        const float speed = Length(across);
        // A sphere has no side, and a ray along the axis can enter a capsule only through its
        // ends. Returning here also keeps the next line from dividing by zero.
        if (tip == kZero || speed < kNothing) return -1;
        // Seen along the axis the side is a circle, which the ray approaches at `speed`. For an
        // axis of y and a direction of (0.6, 0.8, 0) the speed is 0.6, so 3 metres across are 5
        // along the ray.
        const float distance = EnterBall(origin - axis * Dot(origin, axis), across / speed, radius) / speed;
        return std::abs(Dot(origin + direction * distance, axis)) <= Largest(tip) ? distance : -1;
    }

    // Must stay ahead of `tip`, whose initialiser reads it.
    float radius;
    Vec3 tip;  // one end of the segment; the other is opposite
};

/// Rays are taken into the mesh's own unscaled space, where distances along them stay the same numbers.
class MeshShape : public Shape {
protected:
    // MakeAtOrigin has checked that there is a collision mesh and that no axis of the scale is
    // near zero, since rays get divided by it. A negative scale mirrors the centre but must not
    // make the extents negative.
    explicit MeshShape(const ShapeRecipe& recipe) : mesh(CollisionMesh::Of(recipe.mesh)), scale(recipe.scale) {
        bounds = {mesh->bounds.center * scale, mesh->bounds.extents * glm::abs(scale)};
    }

    std::shared_ptr<CollisionMesh> mesh;
    Vec3 scale;
};

class HullShape : public MeshShape {
public:
    explicit HullShape(const ShapeRecipe& recipe) : MeshShape(recipe) {
        bounds.extents = glm::max(bounds.extents, kMinHalfSize);
        // The margin is added all round, so the corners are drawn in by as much.
        const float margin = std::min(kMargin, Smallest(bounds.extents) / 2);
        // With extents (1, 1, 0.01) the margin is 0.005 and z shrinks by half: a corner at 0.01
        // moves to 0.005, and the margin brings the surface back to 0.01.
        const Vec3 shrink = (bounds.extents - margin) / bounds.extents;
        auto hull = std::make_unique<btConvexHullShape>();
        for (Vec3 corner : mesh->Hull().corners) {
            hull->addPoint(ToBullet(bounds.center + (corner * scale - bounds.center) * shrink), false);
        }
        // Bullet adds the margin whenever it is asked for the bounding box, so the cached box is
        // measured without it; otherwise the margin would count twice.
        hull->setMargin(0);
        hull->recalcLocalAabb();
        hull->setMargin(margin);
        bullet = std::move(hull);
    }

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit) const override {
        if (!EnterConvex(mesh->Hull().faces, origin / scale, direction / scale, maxDistance, hit)) return false;
        // Normals scale inversely to points. With a scale of (2, 1, 1), (0.6, 0.8, 0) becomes
        // (0.3, 0.8, 0), which is still at right angles to the stretched face.
        hit.normal /= scale;
        return true;
    }
};

class TriangleShape : public MeshShape {
public:
    explicit TriangleShape(const ShapeRecipe& recipe) : MeshShape(recipe) {
        bullet = std::make_unique<btScaledBvhTriangleMeshShape>(&mesh->Tree(), ToBullet(scale));
    }

    void PrepareForContacts() override { mesh->SmoothInnerEdges(); }

    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit) const override {
        constexpr float kSlack = 0.01f;  // keeps the segment from ending on the very face of a flat mesh
        RaySpan span{0, maxDistance};
        // Cutting the ray to the mesh's box gives a short segment even for an infinite
        // maxDistance, which keeps the hit fraction precise.
        if (!span.ClipTo(origin, InverseDirection(direction), bounds.Min() - kSlack, bounds.Max() + kSlack)) {
            return false;
        }
        NearestTriangle nearest(ToBullet((origin + direction * span.enter) / scale),
                                ToBullet((origin + direction * span.leave) / scale));
        mesh->TrianglesAlong(nearest, FromBullet(nearest.m_from), FromBullet(nearest.m_to));
        if (nearest.triangle < 0) return false;
        // The fraction runs over the clipped segment: with enter 4, leave 6 and a fraction of 0.25
        // the distance is 4.5.
        hit.distance = Lerp(span.enter, span.leave, nearest.m_hitFraction);
        hit.normal = nearest.normal / scale;
        hit.triangle = nearest.triangle;
        hit.barycentric = mesh->Barycentric(hit.triangle, (origin + direction * hit.distance) / scale);
        return true;
    }

private:
    struct NearestTriangle : btTriangleRaycastCallback {
        NearestTriangle(const btVector3& from, const btVector3& to)
            : btTriangleRaycastCallback(from, to, Physics::QueriesHitBackFaces() ? kF_None : kF_FilterBackfaces) {}

        // Bullet takes the returned fraction as its new limit and reports only nearer triangles
        // after that, so the last one stored is the nearest.
        btScalar reportHit(const btVector3& faceNormal, btScalar fraction, int, int index) override {
            normal = FromBullet(faceNormal);
            triangle = index;
            return fraction;
        }

        Vec3 normal;
        int triangle = -1;
    };
};

bool ConvexOverlap(const btCollisionShape& a, const btTransform& poseOfA, const btCollisionShape& b) {
    const btPointCollector separation = Separation(a, poseOfA, b);
    // The solver gives up only on shapes that lie deep in each other.
    return !separation.m_hasResult || separation.m_distance <= 0;
}

struct TriangleOverlap : btTriangleCallback {
    TriangleOverlap(const btCollisionShape& shape, const btTransform& where) : convex(shape), pose(where) {}

    void processTriangle(btVector3* corners, int, int) override {
        // The walk over the triangles cannot be stopped from here, so after the first overlap the
        // others are passed over.
        if (found) return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        // Bullet's default margin would thicken the triangle and give overlaps where there is a
        // gap.
        triangle.setMargin(0);
        found = ConvexOverlap(convex, pose, triangle);
    }

    const btCollisionShape& convex;
    btTransform pose;
    bool found = false;
};

std::unique_ptr<Shape> MakeAtOrigin(const ShapeRecipe& recipe) {
    using Kind = ShapeRecipe::Kind;
    if (recipe.kind == Kind::Box) {
        // One half size is enough for a box, since its constructor thickens the others. A round
        // shape needs all three, because the smallest is its radius.
        return Largest(recipe.halfSize) > kNothing ? std::make_unique<BoxShape>(recipe.halfSize) : nullptr;
    }
    if (recipe.kind == Kind::Sphere || recipe.kind == Kind::Capsule) {
        return Smallest(recipe.halfSize) > kNothing ? std::make_unique<RoundShape>(recipe.halfSize) : nullptr;
    }
    if (Smallest(glm::abs(recipe.scale)) < kNothing || !CollisionMesh::Of(recipe.mesh)) return nullptr;
    if (recipe.kind == Kind::Hull) return std::make_unique<HullShape>(recipe);
    return std::make_unique<TriangleShape>(recipe);
}

}  // namespace

std::unique_ptr<Shape> Shape::Make(const ShapeRecipe& recipe) {
    std::unique_ptr<Shape> shape = MakeAtOrigin(recipe);
    if (shape) shape->center = recipe.center;
    return shape;
}

// Defined here, where btCollisionShape is complete, because `bullet` has to delete it.
Shape::~Shape() = default;

// The inertia of a solid box, from half sizes: (1, 2, 3) gives (13, 10, 5) / 3. Hulls and triangle
// meshes count as their bounding box.
Vec3 Shape::UnitInertia() const {
    const Vec3 squared = bounds.extents * bounds.extents;
    return Vec3(squared.y + squared.z, squared.x + squared.z, squared.x + squared.y) / 3.0f;
}

bool Shape::IsConvex() const { return bullet->isConvex(); }

bool Shape::Overlaps(const btCollisionShape& convex, const btTransform& pose) const {
    if (IsConvex()) return ConvexOverlap(convex, pose, *bullet);
    btVector3 min, max;
    convex.getAabb(pose, min, max);
    TriangleOverlap overlap(convex, pose);
    // The shapes built here that are not convex are triangle meshes, for which the cast holds.
    static_cast<const btConcaveShape&>(*bullet).processAllTriangles(&overlap, min, max);
    return overlap.found;
}

Vec3 Shape::ClosestPoint(Vec3 point) const {
    // For triangles the answer comes from the bounding box, so it may lie off the surface.
    if (!IsConvex()) return bounds.ClosestPoint(point);
    // A ball of radius 0 stands for the point. A point inside the shape comes back unchanged.
    const btPointCollector separation = Separation(btSphereShape(0), ToBullet(point, kNoRotation), *bullet);
    return separation.m_hasResult && separation.m_distance > 0 ? FromBullet(separation.m_pointInWorld) : point;
}

}  // namespace palisk
