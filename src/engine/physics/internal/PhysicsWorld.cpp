/*
 * Keeps collider and body records in line with the scene and runs the physics step. A change marks
 * its collider stale or drops the simulated body; Refresh later withdraws the collider, rebuilds
 * its shape if needed and places its box in the solid or the trigger tree. Step syncs, simulates
 * while some body is awake, writes poses back and syncs again, then collects trigger overlaps and
 * sends reports last. The lists hold plain pointers, so a proxy must be removed before it is
 * destroyed.
 */
#include "engine/physics/internal/PhysicsWorld.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstring>

#include "engine/assets/Resources.h"
#include "engine/core/Frame.h"

namespace palisk {

/// The resource "Data/Physics".
class PhysicsSettings : public Asset {
public:
    Vec3 gravity{0, -9.81f, 0};
    std::map<std::string, std::vector<std::string>> passThrough;  // for a layer, those it does not collide with
};
REGISTER_CLASS(PhysicsSettings, Asset, gravity, passThrough);
REGISTER_PHASE(Physics, 0, [] { PhysicsWorld::Get().Step(); });

namespace {

// Bullet grows a leaf's box by this much once the collider leaves it, so tree boxes can exceed the
// real bounds and a visited leaf is only a candidate.
constexpr float kLeafSlack = 0.25f;     // metres that a moving collider may go before its tree is touched again
constexpr float kNearby = 0.1f;         // metres
constexpr float kDeepestImpact = 0.1f;  // metres, for a continuous body
constexpr int kInsertsBeforeBalancing = 64;

bool AlmostEqual(Vec3 a, Vec3 b, float tolerance) { return LengthSquared(a - b) < tolerance * tolerance; }

Bounds Padded(Bounds bounds) { return {bounds.center, bounds.extents + kNearby}; }

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders may outlive any static object.
    static PhysicsWorld& world = *new PhysicsWorld();
    return world;
}

PhysicsWorld::PhysicsWorld() {
    std::shared_ptr<PhysicsSettings> settings = Resources::Find<PhysicsSettings>("Data/Physics");
    if (!settings) settings = std::make_shared<PhysicsSettings>();
    gravity = settings->gravity;
    collidesWith.fill(Layers::kAll);
    for (const auto& [name, others] : settings->passThrough) {
        for (const std::string& other : others) {
            // Both masks are cleared, so listing a pair under either layer is enough.
            collidesWith[Layers::Named(name)] &= ~Layers::Bit(Layers::Named(other));
            collidesWith[Layers::Named(other)] &= ~Layers::Bit(Layers::Named(name));
        }
    }
}

void PhysicsWorld::Add(ColliderProxy& collider) {
    collider.id = nextId++;
    collidersById[collider.id] = &collider;
    NoteChange(collider);
}

void PhysicsWorld::Remove(ColliderProxy& collider) {
    Withdraw(collider);
    collidersById.erase(collider.id);
    // An unset flag means that it is not listed. A pointer left behind would be followed by the
    // next RefreshStale.
    if (collider.isStale) std::erase(stale, &collider);
}

void PhysicsWorld::Add(BodyProxy& body) {
    bodies.push_back(&body);
    for (const Ref<Collider>& collider : body.object.GetComponentsInChildren<Collider>()) {
        if (ColliderProxy* proxy = ColliderProxy::Of(*collider)) NoteChange(*proxy);
    }
}

void PhysicsWorld::Remove(BodyProxy& body) {
    // Withdraw takes the collider out of this very list, which ends the loop and rules out a
    // range-based one. The note makes the next Sync look for a body again.
    while (!body.colliders.empty()) {
        ColliderProxy& collider = *body.colliders.back();
        Withdraw(collider);
        NoteChange(collider);
    }
    simulation.Remove(body);
    std::erase(bodies, &body);
}

void PhysicsWorld::NoteMove(ColliderProxy& collider) {
    if (!std::exchange(collider.isStale, true)) stale.push_back(&collider);
}

void PhysicsWorld::NoteChange(ColliderProxy& collider) {
    collider.needsRebuild = true;
    NoteMove(collider);
}

void PhysicsWorld::NoteChange(BodyProxy& body) {
    simulation.Remove(body);
    body.isWeighed = false;
}

void PhysicsWorld::RefreshStale() {
    for (ColliderProxy* collider : stale) Refresh(*collider);
    stale.clear();
    // A tree grown one leaf at a time, as when a scene loads, comes out lopsided.
    if (insertsSinceBalancing > std::max(kInsertsBeforeBalancing, solids.m_leaves / 2)) {
        // Due with 1000 solids once more than 500 inserts have gathered, and with 100 once more
        // than 64 have. Groups of at most four leaves are joined bottom-up.
        solids.optimizeTopDown(4);
        insertsSinceBalancing = 0;
    }
}

void PhysicsWorld::Refresh(ColliderProxy& collider) {
    collider.isStale = false;
    const Vec3 scale = collider.object.WorldScale();
    // Compared with the scale the shape was built for, so small changes add up until they pass the
    // tolerance.
    if (std::exchange(collider.needsRebuild, false) || !AlmostEqual(scale, collider.scale, 1e-4f)) {
        // Must come before the fields below change: it picks the tree by the old isTrigger and
        // leaves the old body.
        Withdraw(collider);
        collider.scale = scale;
        collider.layer = collider.object.Layer();
        collider.isTrigger = collider.collider.IsTrigger();
        collider.body = collider.FindBody();
        if (collider.body) {
            collider.body->colliders.push_back(&collider);
            NoteChange(*collider.body);
        }
        collider.BuildShape();
    }
    // Read even without a shape: only a pose that has been read reports its next move.
    collider.rotation = collider.object.Rotation();
    if (collider.shape) Place(collider);
}

void PhysicsWorld::Withdraw(ColliderProxy& collider) {
    if (simulation.IsTouched(collider)) WakeBodiesAround(collider);
    simulation.Remove(collider);
    // Cleared on removal, so a second Withdraw, as when a body goes and the next Sync rebuilds its
    // colliders, finds nothing left to remove.
    if (collider.leaf) TreeOf(collider).remove(std::exchange(collider.leaf, nullptr));
    if (BodyProxy* body = std::exchange(collider.body, nullptr)) {
        std::erase(body->colliders, &collider);
        NoteChange(*body);
    }
}

void PhysicsWorld::Place(ColliderProxy& collider) {
    // Still uses the bounds from before the move, to wake what rested on the obstacle at its old
    // place.
    if (!collider.IsDynamic() && simulation.IsTouched(collider)) WakeBodiesAround(collider);

    const glm::mat3 axes = glm::mat3_cast(collider.rotation);
    const Bounds& local = collider.shape->bounds;
    collider.position = collider.object.Position() + axes * collider.shape->center;
    // Absolute axis components give the box around the rotated local one: half-sizes of 1 turned
    // 45 degrees about Y become about 1.41, 1 and 1.41.
    collider.bounds = {collider.position + axes * local.center, glm::abs(axes[0]) * local.extents.x +
                                                                    glm::abs(axes[1]) * local.extents.y +
                                                                    glm::abs(axes[2]) * local.extents.z};
    btDbvtVolume volume = BoxTest(collider.bounds).volume;
    if (collider.leaf) {
        TreeOf(collider).update(collider.leaf, volume, kLeafSlack);
    } else {
        collider.leaf = TreeOf(collider).insert(volume, &collider);
        ++insertsSinceBalancing;
    }

    if (collider.IsDynamic()) return PlaceInBody(collider);
    simulation.Follow(collider);
    // An obstacle on a kinematic body also wakes what it arrives at; one without a body wakes only
    // those around its old place.
    if (collider.body && !collider.isTrigger) WakeBodiesAround(collider);
}

void PhysicsWorld::PlaceInBody(ColliderProxy& collider) {
    BodyProxy& body = *collider.body;
    Vec3 position = collider.shape->center;
    Quat rotation;
    if (&collider.object != &body.object) {
        const Quat toBody = Inverse(body.object.Rotation());
        position = toBody * (collider.position - body.object.Position());
        rotation = toBody * collider.rotation;
    }
    // Measured against the pose last noted, so rounding from the body's own motion causes no
    // rebuild, while a slow drift adds up to one. The absolute value treats q and -q as the same
    // rotation; 0.99999 is a turn of about half a degree.
    const bool shifted = !AlmostEqual(position, collider.positionInBody, 0.002f) ||
                         std::abs(glm::dot(rotation, collider.rotationInBody)) < 0.99999f;
    if (!shifted) return;
    collider.positionInBody = position;
    collider.rotationInBody = rotation;
    NoteChange(body);
}

void PhysicsWorld::WakeBodiesAround(const ColliderProxy& collider) {
    ForSolidsIn(Padded(collider.bounds), [](ColliderProxy& other) {
        if (other.body) other.body->Wake();
    });
}

void PhysicsWorld::Step() {
    if (!bodies.empty()) Sync();
    std::vector<Touch> touches;
    const bool anyAwake = std::ranges::any_of(bodies, &BodyProxy::IsAwake);
    if (anyAwake) {
        Simulate(Time::FixedStep());
        // Read while the bodies still hold the velocities from before the bounce.
        touches = simulation.Touches();
        for (BodyProxy* body : bodies) {
            // A body that fell asleep during the step still has isStepping set and must hand over
            // its result; one woken during it shows only in IsAwake.
            if (body->isStepping || body->IsAwake()) body->EndStep(CenterAfterStep(*body));
        }
        // EndStep has moved objects, and the trigger tests read the bounds and poses refreshed
        // here.
        Sync();
    }
    // From here on game code runs, and any proxy may go.
    std::vector<TriggerOverlap> overlaps = FindTriggerOverlaps();
    // When nothing was simulated the recorded pairs stay, so a body that wakes still touching is
    // not reported as a new contact.
    if (anyAwake) reports.SendContacts(touches);
    reports.SendTriggers(std::move(overlaps));
}

void PhysicsWorld::Simulate(float step) {
    for (BodyProxy* body : bodies) {
        if (!body->IsAwake()) continue;
        if (!body->simulated) simulation.Add(*body);
        body->BeginStep(step, gravity);
        ShowObstaclesNear(*body);
    }
    simulation.Step(step);
}

void PhysicsWorld::ShowObstaclesNear(const BodyProxy& body) {
    for (const ColliderProxy* part : body.colliders) {
        if (!part->shape || part->isTrigger) continue;
        ForSolidsIn(Padded(part->bounds), [&](ColliderProxy& other) {
            if (!other.IsDynamic() && part->MayTouch(other)) simulation.Need(other);
        });
    }
}

Vec3 PhysicsWorld::CenterAfterStep(const BodyProxy& body) const {
    Vec3 travel = FromBullet(body.simulated->getCenterOfMassPosition()) - body.centerBeforeStep;
    // At most half the thinnest half-size, so a thin body does not sink in past its middle: an
    // inner radius of 0.06 allows 0.03 metres.
    const float skin = std::min(kDeepestImpact, body.innerRadius / 2);
    if (!body.body.continuous || !body.isStepping || Length(travel) < skin) {
        return FromBullet(body.simulated->getCenterOfMassPosition());
    }

    // A fast body goes no more than skin-deep into the first surface on its way, and keeps its velocity: the next step
    // then finds an ordinary contact, with the usual bounce and report.
    for (const ColliderProxy* part : body.colliders) {
        if (!part->shape || part->isTrigger) continue;
        const Ray path(part->bounds.center, travel);
        // The ray starts at the middle of the box, so half the diagonal is added to find surfaces
        // that the front of the part would reach.
        float reach = Length(travel) + Length(part->shape->bounds.extents);
        RayHit hit;
        Vec3 surfaceTravel;
        ForSolidsAlong(path, reach, [&](ColliderProxy& other) {
            if (!part->MayTouch(other) || !other.Raycast(path, reach, hit)) return;
            // The tree visit holds this by reference, so a hit also rules out boxes further away,
            // and the nearest surface wins.
            reach = hit.distance;
            surfaceTravel = other.IsDynamic() ? other.body->body.Velocity() * Time::FixedStep() : kZero;
        });
        if (!hit) continue;
        const float room = std::max(0.0f, Dot(part->FurthestPoint(-hit.normal) - hit.point, hit.normal) + skin);
        // Only the approach beyond the room is taken back, along the normal, so sliding survives.
        // Falling 1 metre onto a floor 0.3 below with a skin of 0.1 leaves 0.4 of room, gives back
        // 0.6 and ends 0.1 deep. The next part starts from the shortened travel.
        travel += hit.normal * std::max(0.0f, Dot(surfaceTravel - travel, hit.normal) - room);
    }
    return body.centerBeforeStep + travel;
}

bool PhysicsWorld::Overlap(const ColliderProxy& a, const ColliderProxy& b) {
    // The order of the ids counts: 2 and 5 make another key than 5 and 2. A new entry has zero
    // stamps, which match no built shape, since stamps start at 1.
    Answer& answer = answers[std::uint64_t(std::uint32_t(a.id)) << 32 | std::uint32_t(b.id)];
    const Answer now{{a.shapeStamp, b.shapeStamp}, {a.position, b.position}, {a.rotation, b.rotation}, steps};
    // Bit for bit, as the test would see the same numbers.
    const bool same = answer.step == steps - 1 && std::memcmp(answer.shapes, now.shapes, sizeof now.shapes) == 0 &&
                      std::memcmp(answer.positions, now.positions, sizeof now.positions) == 0 &&
                      std::memcmp(answer.rotations, now.rotations, sizeof now.rotations) == 0;
    const bool overlaps = same ? answer.overlaps : a.Overlaps(b);
    answer = now;
    answer.overlaps = overlaps;
    return overlaps;
}

std::vector<TriggerOverlap> PhysicsWorld::FindTriggerOverlaps() {
    std::vector<TriggerOverlap> overlaps;
    // Advanced first, so an answer from the previous call carries steps - 1. Older ones are
    // dropped next, even when no trigger is left.
    ++steps;
    std::erase_if(answers, [&](const auto& entry) { return entry.second.step < steps - 1; });
    if (triggers.empty()) return overlaps;
    for (const BodyProxy* body : bodies) {
        for (ColliderProxy* part : body->colliders) {
            if (!part->shape) continue;
            auto test = [&](ColliderProxy& other) {
                // When both have a body, the pair is found from the trigger's side only.
                if (other.isTrigger && other.body) return;
                if (!part->MayTouch(other) || !Overlap(*part, other)) return;
                const auto [trigger, solid] = part->isTrigger ? std::pair(part, &other) : std::pair(&other, part);
                overlaps.push_back({{trigger->id, solid->id}, &trigger->collider, &solid->collider});
            };
            VisitLeaves((part->isTrigger ? solids : triggers).m_root, BoxTest(part->bounds), test);
        }
    }
    // SendTriggers finds pairs by binary search, and sorting by id gives handlers a repeatable
    // order.
    std::ranges::sort(overlaps, {}, &TriggerOverlap::pair);
    return overlaps;
}

}  // namespace palisk
