// A collider's geometry with its scale baked in, in a frame of its own: the object's axes, moved to `center`.
#pragma once

#include <LinearMath/btTransform.h>

#include <memory>

#include "engine/core/Maths.h"

class btCollisionShape;

namespace palisk {

class Mesh;
struct RayHit;

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBullet(Vec3 position, Quat q) { return btTransform({q.x, q.y, q.z, q.w}, ToBullet(position)); }

struct ShapeRecipe {
    enum class Kind { Box, Sphere, Capsule, Hull, Triangles };

    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 halfSize;               // of a box, or of the box round a sphere or capsule
    std::shared_ptr<Mesh> mesh;  // of a hull or triangles, to be multiplied by `scale`
    Vec3 scale = kOne;
};

/// The stretch of a ray that is still of interest.
struct RaySpan {
    float enter = 0;
    float leave = 0;

    /// Cuts it down to what lies in a box; false when nothing is left.
    bool ClipTo(Vec3 origin, Vec3 inverseDirection, Vec3 min, Vec3 max) {
        for (int axis = 0; axis < 3; ++axis) {
            const float a = (min[axis] - origin[axis]) * inverseDirection[axis];
            const float b = (max[axis] - origin[axis]) * inverseDirection[axis];
            enter = std::max(enter, std::min(a, b));
            leave = std::min(leave, std::max(a, b));
        }
        return enter <= leave;
    }
};

/// Large in place of infinite, so that a ray lying in a face of a box gives no NaN.
inline Vec3 InverseDirection(Vec3 direction) {
    const auto inverse = [](float value) { return std::abs(value) > 1e-20f ? 1 / value : 1e20f; };
    return {inverse(direction.x), inverse(direction.y), inverse(direction.z)};
}

class Shape {
public:
    /// Null for a recipe without extent or mesh.
    static std::unique_ptr<Shape> Make(const ShapeRecipe& recipe);
    virtual ~Shape();

    /// Fills distance, an unnormalised normal and the triangle fields, in the shape's frame.
    virtual bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RayHit& hit) const = 0;
    /// Does the work that only contacts need.
    virtual void PrepareForContacts() {}
    /// Per kilogram, about the centre of `bounds`.
    virtual Vec3 UnitInertia() const;
    bool IsConvex() const;
    /// `convex` is posed in this shape's frame.
    bool Overlaps(const btCollisionShape& convex, const btTransform& pose) const;
    Vec3 ClosestPoint(Vec3 point) const;

    Vec3 center;
    Bounds bounds;
    std::unique_ptr<btCollisionShape> bullet;
};

}  // namespace palisk
