/*
 * Holds a body's velocities and the accelerations gathered for its next step, and registers a
 * BodyProxy with the world while the component is enabled. Forces and torques are turned into
 * velocity or acceleration as they arrive, with mass or inertia already divided out. What follows
 * from the colliders, such as the natural centre of mass, comes from the proxy after a sync.
 * Without a proxy, simple defaults stand in for it.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/internal/PhysicsWorld.h"

namespace palisk {

REGISTER_CLASS(RigidBody, Component, mass, drag, angularDrag, maxAngularVelocity, useGravity, isKinematic, continuous,
               constraints);

namespace {

constexpr float kMinMass = 1e-4f;  // kilograms

bool ScalesWithMass(ForceMode mode) { return mode == ForceMode::Force || mode == ForceMode::Impulse; }
bool ActsAtOnce(ForceMode mode) { return mode == ForceMode::Impulse || mode == ForceMode::VelocityChange; }

// The sync comes first so that the weighing sees colliders added or changed just before.
const BodyProxy& Weighed(BodyProxy& proxy) {
    PhysicsWorld::Get().Sync();
    proxy.Weigh();
    return proxy;
}

}  // namespace

RigidBody::RigidBody() = default;
RigidBody::~RigidBody() = default;

void RigidBody::OnEnable() {
    WatchPose();
    // A mass set through reflection has not passed SetMass, and AddForce divides by it.
    mass = std::max(mass, kMinMass);
    proxy = std::make_unique<BodyProxy>(*this);
    PhysicsWorld::Get().Add(*proxy);
}

void RigidBody::OnDisable() {
    // The world must let go of the proxy before it is destroyed.
    PhysicsWorld::Get().Remove(*proxy);
    proxy.reset();
    // Pushes still waiting for a step are dropped; the velocities stay.
    acceleration = angularAcceleration = kZero;
}

void RigidBody::OnMoved() {
    // A move made by the step itself must not wake the body, or it would keep itself from coming
    // to rest.
    if (proxy && !proxy->isStepping) proxy->Wake();
}

void RigidBody::SetMass(float kilograms) {
    mass = std::max(kilograms, kMinMass);
    if (proxy) PhysicsWorld::Get().NoteChange(*proxy);
}

void RigidBody::SetKinematic(bool on) {
    if (std::exchange(isKinematic, on) == on) return;
    velocity = angularVelocity = kZero;
    if (!proxy) return;
    // Its colliders change sides, between body parts and obstacles.
    OnDisable();
    OnEnable();
}

void RigidBody::SetConstraints(Freeze frozen) {
    constraints = frozen;
    WakeUp();
}

Vec3 RigidBody::CenterOfMass() const {
    const Vec3 natural = proxy ? Weighed(*proxy).naturalCenter : kZero;
    return chosenCenterOfMass.value_or(natural);
}

void RigidBody::SetCenterOfMass(Vec3 local) {
    chosenCenterOfMass = local;
    if (proxy) PhysicsWorld::Get().NoteChange(*proxy);
}

Vec3 RigidBody::WorldCenterOfMass() const {
    return Object()->Position() + Object()->TransformDirection(CenterOfMass());
}

// The proxy's inertia is for one kilogram, so a new mass merely scales it. Without a proxy it
// counts as 1 about each axis.
Vec3 RigidBody::Inertia() const { return (proxy ? Weighed(*proxy).unitInertia : kOne) * mass; }

Vec3 RigidBody::DivideByInertia(Vec3 torque) const {
    const Quat rotation = Object()->Rotation();
    // Inertia is given about the object's axes, so the torque is turned into them, divided axis by
    // axis and turned back.
    return rotation * ((glm::conjugate(rotation) * torque) / Inertia());
}

void RigidBody::SetVelocity(Vec3 metresPerSecond) {
    if (isKinematic) return;
    velocity = metresPerSecond;
    // Stopping a body is no reason to wake it.
    if (velocity != kZero) WakeUp();
}

void RigidBody::SetAngularVelocity(Vec3 radiansPerSecond) {
    if (isKinematic) return;
    angularVelocity = radiansPerSecond;
    if (angularVelocity != kZero) WakeUp();
}

Vec3 RigidBody::PointVelocity(Vec3 worldPoint) const {
    return velocity + Cross(angularVelocity, worldPoint - WorldCenterOfMass());
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
    // For example, 10 as a Force on 2 kg adds 5 m/s² for the next step, and as an Impulse adds 5
    // m/s at once.
    if (isKinematic || force == kZero) return;
    (ActsAtOnce(mode) ? velocity : acceleration) += ScalesWithMass(mode) ? force / mass : force;
    WakeUp();
}

void RigidBody::AddTorque(Vec3 torque, ForceMode mode) {
    if (isKinematic || torque == kZero) return;
    const Vec3 change = ScalesWithMass(mode) ? DivideByInertia(torque) : torque;
    (ActsAtOnce(mode) ? angularVelocity : angularAcceleration) += change;
    WakeUp();
}

void RigidBody::AddLocalForce(Vec3 force, ForceMode mode) { AddForce(Object()->TransformDirection(force), mode); }
void RigidBody::AddLocalTorque(Vec3 torque, ForceMode mode) { AddTorque(Object()->TransformDirection(torque), mode); }

void RigidBody::AddForceAtPoint(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    AddForce(force, mode);
    // The turning part always goes through the inertia, so a mode that ignores mass is first made
    // into a real force: a VelocityChange of 3 on 2 kg counts as an impulse of 6.
    const Vec3 torque = Cross(worldPoint - WorldCenterOfMass(), ScalesWithMass(mode) ? force : force * mass);
    AddTorque(torque, ActsAtOnce(mode) ? ForceMode::Impulse : ForceMode::Force);
}

void RigidBody::AddExplosionForce(float force, Vec3 center, float radius, float lift, ForceMode mode) {
    // Also syncs the world when there is a proxy, before the colliders' bounds are read below.
    const Vec3 middle = WorldCenterOfMass();
    // Pushing where the blast first meets the body is what makes it tumble.
    Vec3 struck = middle;
    for (std::size_t i = 0; proxy && i < proxy->colliders.size(); ++i) {
        const ColliderProxy& part = *proxy->colliders[i];
        if (part.isTrigger || !part.shape) continue;
        // The bounding box stands in for the shape. A blast inside it gives a distance of 0 and so
        // the full force.
        const Vec3 nearest = part.bounds.ClosestPoint(center);
        if (Distance(nearest, center) < Distance(struck, center)) struck = nearest;
    }
    // With a radius of 10 and the struck point 4 away, 0.6 of the force remains; from 10 on,
    // nothing does.
    const float share = radius > 0 ? Clamp01(1 - Distance(struck, center) / radius) : 1;
    // Lift lowers only the point that sets the direction, not the one that the fading is measured
    // from. A blast right at the centre of mass has no direction and pushes up.
    const Vec3 away = Normalized(middle - (center - kUp * lift));
    AddForceAtPoint((away == kZero ? kUp : away) * (force * share), struck, mode);
}

bool RigidBody::IsSleeping() const { return !proxy || !proxy->IsAwake(); }

void RigidBody::WakeUp() {
    if (proxy) proxy->Wake();
}

}  // namespace palisk
