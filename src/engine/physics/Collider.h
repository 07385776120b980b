// The shapes that rays hit and bodies bump into.
//
// A collider counts while it is enabled on an active object, and follows that object's pose, scale and layer; one
// scaled to nothing is not there. It belongs to the nearest RigidBody on its object or above, added before or after it.
// Without one it is an immovable obstacle, which may still be moved by hand at little cost.
// A trigger stops nothing and no query sees it: it only reports what overlaps it (see Contact.h).
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace palisk {

class Mesh;
class PhysicsMaterial;
class RigidBody;
struct ColliderProxy;
struct ShapeRecipe;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool on);
    /// Empty for a plain obstacle.
    Ref<RigidBody> Body() const;
    /// As of now; a point at the object's position while the collider does not count.
    Bounds WorldBounds() const;
    /// The point itself when it lies inside. A concave mesh answers for its bounds.
    Vec3 ClosestPoint(Vec3 point) const;

    std::shared_ptr<PhysicsMaterial> material;

protected:
    /// To be called when a field that Recipe reads has changed.
    void Reshape();
    /// The mesh that the object draws, if any.
    std::shared_ptr<Mesh> DrawnMesh() const;
    /// That mesh's bounds, else a cube of 1 m.
    Bounds DrawnBounds() const;

private:
    friend struct Reflect;
    friend struct ColliderProxy;

    virtual ShapeRecipe Recipe(Vec3 scale) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;
    void OnLayerChanged() override;
    void OnReparented() override;

    bool isTrigger = false;
    std::unique_ptr<ColliderProxy> proxy;  // while it counts
};

/// Created without a size, it fits itself round the object's mesh.
class BoxCollider : public Collider {
public:
    Vec3 Center() const { return center; }
    Vec3 Size() const { return size; }
    void SetCenter(Vec3 local);
    void SetSize(Vec3 local);

private:
    friend struct Reflect;
    void OnCreate() override;
    ShapeRecipe Recipe(Vec3 scale) const override;

    Vec3 center;
    Vec3 size;
};

/// Created without a radius, it fits itself to the object's mesh. Grows with the largest axis of the scale.
class SphereCollider : public Collider {
public:
    Vec3 Center() const { return center; }
    float Radius() const { return radius; }
    void SetCenter(Vec3 local);
    void SetRadius(float local);

private:
    friend struct Reflect;
    void OnCreate() override;
    ShapeRecipe Recipe(Vec3 scale) const override;

    Vec3 center;
    float radius = 0;
};

/// Created without a radius, it stands upright and fits itself to the object's mesh.
class CapsuleCollider : public Collider {
public:
    enum class Axis { X, Y, Z };

    Vec3 Center() const { return center; }
    float Radius() const { return radius; }
    /// From tip to tip.
    float Height() const { return height; }
    void SetCenter(Vec3 local);
    void SetRadius(float local);
    void SetHeight(float local);
    void SetAxis(Axis along);

private:
    friend struct Reflect;
    void OnCreate() override;
    ShapeRecipe Recipe(Vec3 scale) const override;

    Vec3 center;
    float radius = 0;
    float height = 0;
    Axis axis = Axis::Y;
};
REFLECT_ENUM(CapsuleCollider::Axis, X, Y, Z);

/// The triangles of a mesh, or their convex hull. Created without a mesh it takes the one its object draws; with none
/// at all it is not there. On a moving body, and as a trigger, it is always the hull.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& SharedMesh() const { return mesh; }
    bool IsConvex() const { return convex; }
    void SetSharedMesh(std::shared_ptr<Mesh> newMesh);
    void SetConvex(bool on);

private:
    friend struct Reflect;
    void OnCreate() override;
    ShapeRecipe Recipe(Vec3 scale) const override;

    std::shared_ptr<Mesh> mesh;
    bool convex = false;
};

}  // namespace palisk
