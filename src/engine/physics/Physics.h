// Questions about the colliders of the scene, and the rules of the simulation. Include this and you have all physics.
//
// Queries see the scene as it is now, with no step needed after a change. They never see triggers. Rays ignore a
// collider that they start in, and the back of a mesh's triangles unless SetQueriesHitBackFaces says otherwise.
// Gravity and the layers that pass through each other are read from the resource "Data/Physics".
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsMaterial.h"

namespace palisk {

/// Tests false, with every field at zero, when nothing was hit.
struct RayHit {
    Ref<Collider> collider;
    Ref<SceneObject> object;  // the collider's own
    Vec3 point;
    Vec3 normal;
    float distance = 0;

    // Only for a concave mesh collider:
    int triangle = -1;
    Vec2 barycentric;  // the weights of the triangle's second and third corner
    /// The mesh's second texture coordinate at the point; zero when it has none.
    Vec2 SecondUv() const;

    explicit operator bool() const { return bool(collider); }
};

namespace Physics {

inline constexpr int kDefaultMask = ~Layers::Bit(Layers::kIgnoreRaycast);

/// The nearest hit.
RayHit Raycast(const Ray& ray, float maxDistance = kInfinity, int mask = kDefaultMask);
/// One hit for each collider on the way, the nearest first.
std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, int mask = kDefaultMask);
/// Against one collider, whatever its layer, even a trigger.
RayHit Raycast(const Collider& collider, const Ray& ray, float maxDistance = kInfinity);
RayHit SegmentCast(Vec3 from, Vec3 to, int mask = kDefaultMask);

/// In the order in which the colliders were enabled.
std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, int mask = Layers::kAll);
/// These fill `results` as far as it goes and return how many they wrote.
int OverlapSphere(Vec3 center, float radius, std::span<Ref<Collider>> results, int mask = Layers::kAll);
int OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation, std::span<Ref<Collider>> results, int mask = Layers::kAll);

bool QueriesHitBackFaces();
void SetQueriesHitBackFaces(bool on);

Vec3 Gravity();
void SetGravity(Vec3 acceleration);

bool LayersCollide(int a, int b);
void SetLayersCollide(int a, int b, bool collide);
/// Lasts until either collider is disabled. Does nothing for an empty or disabled one.
void IgnoreCollision(Ref<Collider> a, Ref<Collider> b, bool ignore = true);

}  // namespace Physics
}  // namespace palisk
