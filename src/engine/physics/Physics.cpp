/*
 * Answers ray and overlap queries against the colliders that PhysicsWorld holds, and changes the
 * rules that its simulation goes by. A scene query first syncs the world, then takes the
 * candidates that it offers along the ray or inside a box, and lets the layer mask and each
 * collider's proxy decide which of them count. Overlap queries share one list of results, which
 * has to be copied out before the next query refills it. Gravity and the layer table are read and
 * written directly, without a sync.
 */
#include "engine/physics/Physics.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/internal/CollisionMesh.h"
#include "engine/physics/internal/PhysicsWorld.h"

namespace palisk {

Vec2 RayHit::SecondUv() const {
    // The mesh is looked up again at each call, so a mesh edited after the ray answers with its
    // newer version.
    const Ref<MeshCollider> hitMesh = collider.As<MeshCollider>();
    const auto mesh = hitMesh && triangle >= 0 ? CollisionMesh::Of(hitMesh->SharedMesh()) : nullptr;
    return mesh ? mesh->SecondUv(triangle, barycentric) : Vec2();
}

namespace Physics {
namespace {

bool hitBackFaces = false;

PhysicsWorld& SyncedWorld() {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    return world;
}

/// Valid until the next call.
const std::vector<ColliderProxy*>& Overlapping(const btCollisionShape& convex, const btTransform& pose, int mask) {
    static std::vector<ColliderProxy*> found;
    found.clear();
    btVector3 min, max;
    convex.getAabb(pose, min, max);
    const Bounds area = Bounds::FromCorners(FromBullet(min), FromBullet(max));
    SyncedWorld().ForSolidsIn(area, [&](ColliderProxy& proxy) {
        // Tests run from cheap to costly: a layer bit, then box against box, then the shape
        // itself.
        if (Layers::InMask(proxy.layer, mask) && area.Intersects(proxy.bounds) && proxy.Overlaps(convex, pose)) {
            found.push_back(&proxy);
        }
    });
    // Sorting by id makes the order independent of how the world walks its colliders. It also
    // settles which ones are kept when the caller's span is too short for all.
    std::ranges::sort(found, {}, &ColliderProxy::id);
    return found;
}

const std::vector<ColliderProxy*>& InSphere(Vec3 center, float radius, int mask) {
    return Overlapping(btSphereShape(std::max(radius, 0.0f)), ToBullet(center, kNoRotation), mask);
}

// Elements of `results` beyond the returned count keep their old values.
int Fill(std::span<Ref<Collider>> results, const std::vector<ColliderProxy*>& found) {
    const std::size_t count = std::min(results.size(), found.size());
    for (std::size_t i = 0; i < count; ++i) results[i] = &found[i]->collider;
    return int(count);
}

}  // namespace

RayHit Raycast(const Ray& ray, float maxDistance, int mask) {
    RayHit nearest;
    if (ray.direction == kZero) return nearest;
    SyncedWorld().ForSolidsAlong(ray, maxDistance, [&](ColliderProxy& proxy) {
        // Each hit shortens the reach for those that follow: after a hit at 12 m, a collider at 20
        // m can no longer replace it.
        if (Layers::InMask(proxy.layer, mask) && proxy.Raycast(ray, maxDistance, nearest)) {
            maxDistance = nearest.distance;
        }
    });
    return nearest;
}

std::vector<RayHit> RaycastAll(const Ray& ray, float maxDistance, int mask) {
    std::vector<RayHit> hits;
    if (ray.direction == kZero) return hits;
    SyncedWorld().ForSolidsAlong(ray, maxDistance, [&](ColliderProxy& proxy) {
        // Every collider gets a fresh hit and the full distance, so a near one does not hide those
        // behind it.
        RayHit hit;
        if (Layers::InMask(proxy.layer, mask) && proxy.Raycast(ray, maxDistance, hit)) hits.push_back(hit);
    });
    std::ranges::stable_sort(hits, {}, &RayHit::distance);
    return hits;
}

RayHit Raycast(const Collider& collider, const Ray& ray, float maxDistance) {
    // Has to come before the proxy is read, so that changes made since the last sync count.
    SyncedWorld();
    RayHit hit;
    const ColliderProxy* proxy = ColliderProxy::Of(collider);
    // An enabled collider may still lack a shape. Neither layer nor trigger is looked at here.
    if (proxy && proxy->shape && ray.direction != kZero) proxy->Raycast(ray, maxDistance, hit);
    return hit;
}

RayHit SegmentCast(Vec3 from, Vec3 to, int mask) { return Raycast(Ray(from, to - from), Distance(from, to), mask); }

std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, int mask) {
    const std::vector<ColliderProxy*>& found = InSphere(center, radius, mask);
    // Sized beforehand, since Fill writes into existing elements and never appends.
    std::vector<Ref<Collider>> results(found.size());
    Fill(results, found);
    return results;
}

int OverlapSphere(Vec3 center, float radius, std::span<Ref<Collider>> results, int mask) {
    return Fill(results, InSphere(center, radius, mask));
}

int OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation, std::span<Ref<Collider>> results, int mask) {
    return Fill(results, Overlapping(btBoxShape(ToBullet(glm::abs(halfSize))), ToBullet(center, rotation), mask));
}

bool QueriesHitBackFaces() { return hitBackFaces; }
void SetQueriesHitBackFaces(bool on) { hitBackFaces = on; }

Vec3 Gravity() { return PhysicsWorld::Get().gravity; }
void SetGravity(Vec3 acceleration) { PhysicsWorld::Get().gravity = acceleration; }

// Reading one row is enough because SetLayersCollide writes both.
bool LayersCollide(int a, int b) { return Layers::InMask(b, PhysicsWorld::Get().collidesWith[a]); }

void SetLayersCollide(int a, int b, bool collide) {
    // Keeps the table symmetric: for layers 3 and 5 it changes bit 5 in row 3 and bit 3 in row 5.
    for (const auto& [row, column] : {std::pair(a, b), std::pair(b, a)}) {
        int& mask = PhysicsWorld::Get().collidesWith.at(row);
        mask = collide ? mask | Layers::Bit(column) : mask & ~Layers::Bit(column);
    }
}

void IgnoreCollision(Ref<Collider> a, Ref<Collider> b, bool ignore) {
    ColliderProxy* first = a ? ColliderProxy::Of(*a) : nullptr;
    ColliderProxy* second = b ? ColliderProxy::Of(*b) : nullptr;
    if (!first || !second) return;
    for (const auto& [proxy, other] : {std::pair(first, second), std::pair(second, first)}) {
        // Erasing first keeps a single entry however often the pair is ignored, and serves as the
        // whole job when `ignore` is false.
        std::erase(proxy->ignored, other->id);
        if (ignore) proxy->ignored.push_back(other->id);
    }
    // Drops the contact points that the two may have already.
    PhysicsWorld::Get().NoteChange(*first);
}

}  // namespace Physics
}  // namespace palisk
