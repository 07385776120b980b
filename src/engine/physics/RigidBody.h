// Lets physics move an object and the colliders on and below it.
//
// The object's pose is the body's pose: set it to teleport the body. There is one physics step to a frame, so nothing
// needs interpolating. Everything here may be used in the call that adds the body, and wakes it if it has gone to rest.
// Centre of mass and inertia follow from the solid colliders, a hull counting as its box. A kinematic body is moved
// only by hand: it is an obstacle that sets off triggers.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/Component.h"

namespace palisk {

struct BodyProxy;

enum class ForceMode {
    Force,           // newtons, acting through the next step; those given before one step add up
    Acceleration,    // the same, whatever the mass
    Impulse,         // newton seconds, at once
    VelocityChange,  // the same, whatever the mass
};

/// World axes along or about which a body cannot move. Combine with `|`.
enum class Freeze {
    None = 0,
    PositionX = 1,
    PositionY = 2,
    PositionZ = 4,
    Position = 7,
    RotationX = 8,
    RotationY = 16,
    RotationZ = 32,
    Rotation = 56,
    All = 63,
};
REFLECT_ENUM(Freeze, None, PositionX, PositionY, PositionZ, Position, RotationX, RotationY, RotationZ, Rotation, All);
constexpr Freeze operator|(Freeze a, Freeze b) { return Freeze(int(a) | int(b)); }

class RigidBody : public Component {
public:
    RigidBody();
    ~RigidBody() override;

    float drag = 0;                // share of the velocity lost per second
    float angularDrag = 0.05f;     // share of the angular velocity lost per second
    float maxAngularVelocity = 7;  // radians per second
    bool useGravity = true;
    bool continuous = false;  // never passes through a collider, however fast it is

    float Mass() const { return mass; }
    void SetMass(float kilograms);
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool on);
    Freeze Constraints() const { return constraints; }
    void SetConstraints(Freeze frozen);

    /// From the object's origin along its axes, unscaled. Setting it leaves the inertia as it is.
    Vec3 CenterOfMass() const;
    void SetCenterOfMass(Vec3 local);
    Vec3 WorldCenterOfMass() const;
    /// About the object's three axes, in kg m².
    Vec3 Inertia() const;

    Vec3 Velocity() const { return velocity; }
    void SetVelocity(Vec3 metresPerSecond);
    Vec3 AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(Vec3 radiansPerSecond);
    Vec3 PointVelocity(Vec3 worldPoint) const;

    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Along or about the object's own axes.
    void AddLocalForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddLocalTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPoint(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    /// Pushes away from a point `lift` metres below `center`, fading to nothing at `radius`; 0 means no fading.
    void AddExplosionForce(float force, Vec3 center, float radius, float lift = 0, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();

private:
    friend struct Reflect;
    friend struct BodyProxy;

    void OnEnable() override;
    void OnDisable() override;
    void OnMoved() override;

    Vec3 DivideByInertia(Vec3 torque) const;

    float mass = 1;
    bool isKinematic = false;
    Freeze constraints = Freeze::None;
    std::optional<Vec3> chosenCenterOfMass;
    Vec3 velocity;
    Vec3 angularVelocity;
    Vec3 acceleration;  // gathered for the next step
    Vec3 angularAcceleration;
    std::unique_ptr<BodyProxy> proxy;  // while it runs
};

}  // namespace palisk
