// The physics world's own record of each running collider and body.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Contact.h"
#include "engine/physics/internal/Shape.h"

class btCollisionObject;
class btCompoundShape;
class btRigidBody;
struct btDbvtNode;

namespace palisk {

struct ColliderProxy {
    /// Null while the collider does not count.
    static ColliderProxy* Of(const Collider& collider) { return collider.proxy.get(); }

    explicit ColliderProxy(Collider& owner);
    ~ColliderProxy();

    /// Part of a body that physics moves, as opposed to an obstacle or a trigger.
    bool IsDynamic() const;
    bool MayTouch(const ColliderProxy& other) const;
    bool Overlaps(const ColliderProxy& other) const;
    bool Overlaps(const btCollisionShape& convex, const btTransform& worldPose) const;
    /// Leaves `hit` alone on a miss.
    bool Raycast(const Ray& ray, float maxDistance, RayHit& hit) const;
    /// Of a convex shape.
    Vec3 FurthestPoint(Vec3 direction) const;
    btTransform Pose() const { return ToBullet(position, rotation); }
    BodyProxy* FindBody() const;
    void BuildShape();

    Collider& collider;
    SceneObject& object;
    int id = 0;  // rises in the order of enabling, which gives every list an order that repeats
    int layer = 0;
    bool isTrigger = false;
    BodyProxy* body = nullptr;
    std::vector<int> ignored;

    std::unique_ptr<Shape> shape;  // null when there is nothing to hit
    std::uint64_t shapeStamp = 0;  // new with every shape that is built
    Vec3 scale;
    Vec3 position;  // of the shape's frame
    Quat rotation;
    Bounds bounds;
    Vec3 positionInBody;  // the same frame from the body's object, as last assembled
    Quat rotationInBody;

    bool isStale = false;      // waits for PhysicsWorld::Sync
    bool needsRebuild = true;  // more than its pose has changed
    btDbvtNode* leaf = nullptr;
    std::unique_ptr<btCollisionObject> obstacle;  // its stand-in in the simulation, while a moving body is near
    std::int64_t lastNeeded = 0;                  // counted in simulated steps
    std::int64_t lastTouched = -1;
};

struct BodyProxy {
    static BodyProxy* Of(const RigidBody& body) { return body.proxy.get(); }

    explicit BodyProxy(RigidBody& owner);
    ~BodyProxy();

    bool IsAwake() const;
    void Wake();
    /// Works out the centre of mass and inertia, if the colliders have changed.
    void Weigh();
    /// Builds the simulated body from the colliders.
    void Assemble();
    /// Applies gravity, forces and drag, and hands pose and velocities to the simulation.
    void BeginStep(float step, Vec3 gravity);
    /// Takes back the velocities, and puts the object's centre of mass at `center`.
    void EndStep(Vec3 center);

    RigidBody& body;
    SceneObject& object;
    std::vector<ColliderProxy*> colliders;  // triggers too

    bool isWeighed = false;
    Vec3 naturalCenter;  // of mass, from the colliders
    Vec3 unitInertia = kOne;
    float innerRadius = 0;  // of the thinnest collider

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> simulated;  // null while kinematic, and until the next step after a change
    bool isStepping = false;
    Vec3 centerBeforeStep;
};

}  // namespace palisk
