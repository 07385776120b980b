// What physics tells components. Derive from a listener beside Component and override what you need.
//
// Reports come after the physics step, in an order that repeats from run to run, so a handler may do anything. They go
// to every listener, enabled or not, on the collider's object and on its body's object, as long as that is active.
// A pair is reported only when the layers collide and the pair is not ignored (see Physics.h).
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace palisk {

struct ContactPoint {
    Vec3 point;
    Vec3 normal;  // out of the other collider, towards the listener's
};

/// Two solid colliders touching, as one of them sees it.
struct Contact {
    Ref<Collider> collider;   // the other one
    Ref<SceneObject> object;  // the other collider's object
    Ref<RigidBody> body;      // the other collider's body, if it has one
    Ref<Collider> ownCollider;
    /// The other's velocity minus the listener's before the bounce: its dot product with a normal is the closing speed.
    Vec3 relativeVelocity;
    std::vector<ContactPoint> points;  // never empty; the deepest first
};

/// Hears of contacts in which at least one side is a body that is not kinematic.
class IContactListener {
public:
    virtual void OnContactBegin(const Contact&) {}
    /// After every further step, until the two part or come to rest.
    virtual void OnContactStay(const Contact&) {}

protected:
    virtual ~IContactListener() = default;
};

/// Hears, on both sides, of a trigger overlapping a solid collider when at least one of the two has a body.
class ITriggerListener {
public:
    virtual void OnTriggerEnter(Ref<Collider> /*other*/) {}
    virtual void OnTriggerStay(Ref<Collider> /*other*/) {}
    /// Also when one of the two was switched off, but not when it was destroyed.
    virtual void OnTriggerExit(Ref<Collider> /*other*/) {}

protected:
    virtual ~ITriggerListener() = default;
};

}  // namespace palisk
