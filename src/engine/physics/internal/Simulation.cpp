/*
 * Runs the contacts of bodies and obstacles through a Bullet world that is made at first use.
 * Bodies enter through Add, obstacles through Need, and Step drops the obstacles that have been
 * idle too long before it advances the world. During a step, OnPointAdded writes collider ids into
 * the contact points, and Complete and SolvedPoints later find the colliders by them. Touches
 * belongs after Step: it gathers the points by pair and stamps the colliders with the step count,
 * on which both IsTouched and the idle test rely.
 */
#include "engine/physics/internal/Simulation.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Physics.h"

namespace palisk {
namespace {

constexpr float kWorldReach = 20000;  // metres from the origin; beyond it the search for pairs only gets slower
constexpr int kMaxObjects = 32768;
constexpr int kObstaclePatience = 30;   // steps
constexpr float kSecondsToRest = 0.5f;  // of lying still before a body sleeps
// Slower impacts neither bounce nor get extra corners.
constexpr float kSlowestBounce = 1.5f;  // metres per second
// How far a corner may be above the other surface, or below the depth of the first point, and
// still be found.
constexpr float kCornerSlack = 0.05f;   // metres

// Null for a shape that carries no proxy, such as a triangle Bullet takes out of a mesh. The
// overload below climbs until it finds one, so what goes into the world needs a proxy at some
// level.
ColliderProxy* ProxyOf(const btCollisionShape* shape) { return static_cast<ColliderProxy*>(shape->getUserPointer()); }

/// A triangle belongs to the mesh above it.
const ColliderProxy& ProxyOf(const btCollisionObjectWrapper* part) {
    while (!ProxyOf(part->getCollisionShape())) part = part->m_parent;
    return *ProxyOf(part->getCollisionShape());
}

// Bullet asks this before it tests a child of a compound shape. A shape without a proxy has no
// say, so the pair goes ahead.
bool ShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
    return !ProxyOf(a) || !ProxyOf(b) || ProxyOf(a)->MayTouch(*ProxyOf(b));
}

const PhysicsMaterial& MaterialOf(const ColliderProxy& proxy) {
    // Never destroyed, so it can still be used while the program shuts down.
    static const PhysicsMaterial& plain = *new PhysicsMaterial();
    return proxy.collider.material ? *proxy.collider.material : plain;
}

bool OnPointAdded(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                  const btCollisionObjectWrapper* b, int partOfB, int triangleOfB) {
    // Bullet's helper wants the side with the triangle first, hence `b` before `a`, and does
    // nothing when that side is not a triangle.
    btAdjustInternalEdgeContacts(point, b, a, partOfB, triangleOfB);
    const ColliderProxy& first = ProxyOf(a);
    const ColliderProxy& second = ProxyOf(b);
    point.m_combinedFriction = MaterialOf(first).FrictionWith(MaterialOf(second));
    point.m_combinedRestitution = MaterialOf(first).RestitutionWith(MaterialOf(second));
    // The triangle numbers have done their work; their fields carry the colliders on to the reports.
    point.m_index0 = first.id;
    point.m_index1 = second.id;
    return true;
}

/// Layers and ignored pairs are settled shape by shape, in ShapesMayTouch.
struct NotBothObstacles : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Two static objects can never push each other, so their pairs are dropped before any
        // shape is looked at. With this callback installed, Bullet's own group and mask test no
        // longer runs.
        return !IsObstacle(a) || !IsObstacle(b);
    }
    static bool IsObstacle(const btBroadphaseProxy* proxy) {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->isStaticObject();
    }
};

/// Adds a point for each further corner of one side that is in the other. `side` is 0 for the manifold's first body.
void AddSunkCorners(btPersistentManifold& manifold, const btManifoldPoint& first, int side, const ColliderProxy& own,
                    const ColliderProxy& other) {
    // Boxes and hulls pass. Round shapes and triangle meshes have no corner list, and the cast
    // below would be wrong for them.
    if (!own.shape->bullet->isPolyhedral()) return;
    const auto& corners = static_cast<const btPolyhedralConvexShape&>(*own.shape->bullet);
    // Bullet's normal points from the second body to the first, so it is turned round when the
    // corners belong to the second.
    const Vec3 outwards = FromBullet(first.m_normalWorldOnB) * (side == 0 ? 1.0f : -1.0f);
    // The ray has to start outside `other`, since a start inside is a miss. At a distance of -0.03
    // it starts 0.08 above the corner; a corner sunk by 0.03 then meets the surface after 0.05,
    // which gives 0.05 - 0.08 = -0.03 again.
    const float lookFrom = kCornerSlack - first.getDistance();
    for (int i = 0; i < corners.getNumVertices(); ++i) {
        btVector3 local;
        corners.getVertex(i, local);
        const Vec3 corner = FromBullet(own.Pose() * local);
        RayHit surface;
        if (!other.Raycast(Ray(corner + outwards * lookFrom, -outwards), lookFrom + kCornerSlack, surface)) continue;

        // A corner that is a hair short of the surface would reach it within the step, so it counts as touching.
        btManifoldPoint point = first;
        point.m_distance1 = std::min(0.0f, surface.distance - lookFrom);
        point.m_positionWorldOnA = ToBullet(side == 0 ? corner : surface.point);
        point.m_positionWorldOnB = ToBullet(side == 0 ? surface.point : corner);
        // Bullet works out a kept point afresh from these local positions as the bodies move.
        point.m_localPointA = manifold.getBody0()->getWorldTransform().invXform(point.m_positionWorldOnA);
        point.m_localPointB = manifold.getBody1()->getWorldTransform().invXform(point.m_positionWorldOnB);
        // A corner close to a point already in the manifold is left out. Points added this way do
        // not pass through OnPointAdded, so their ids and material values are the ones copied from
        // `first`.
        if (manifold.getCacheEntry(point) < 0) manifold.addManifoldPoint(point);
    }
}

Vec3 VelocityOf(const ColliderProxy& proxy) { return proxy.IsDynamic() ? proxy.body->body.Velocity() : kZero; }

/// The narrow phase finds one point of a contact each step. That will do for a body that settles, but one that strikes
/// flat-on would be sent spinning about whichever corner happened to be found.
struct WorldWithFlatImpacts : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // The extra points have to be in place between detection and solving, so that the same step's
    // solver shares the impact among them.
    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        for (int m = 0; m < getDispatcher()->getNumManifolds(); ++m)
            Complete(*getDispatcher()->getManifoldByIndexInternal(m));
    }

    void Complete(btPersistentManifold& manifold) const {
        if (manifold.getNumContacts() == 0) return;
        // A copy, because adding to a full manifold can overwrite the point.
        const btManifoldPoint first = manifold.getContactPoint(0);
        const ColliderProxy& a = *collidersById->at(first.m_index0);
        const ColliderProxy& b = *collidersById->at(first.m_index1);
        // Positive when the two approach. For `a` falling at 3 onto a still floor `b` with the
        // normal up, it is (0 + 3) * 1 = 3, enough to go on.
        const float closingSpeed = Dot(VelocityOf(b) - VelocityOf(a), FromBullet(first.m_normalWorldOnB));
        if (closingSpeed < kSlowestBounce || first.getDistance() > 0) return;
        AddSunkCorners(manifold, first, 0, a, b);
        AddSunkCorners(manifold, first, 1, b, a);
    }

    // Set by the Solver's constructor, before the first step.
    const CollidersById* collidersById = nullptr;
};

struct SolvedPoint {
    ColliderPair pair;  // the lower id first
    float separation = 0;
    bool isPressed = false;
    ContactPoint point;  // as the first sees it
};

std::vector<SolvedPoint> SolvedPoints(btDispatcher& dispatcher) {
    std::vector<SolvedPoint> points;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold.getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Ids 7 and 3 become the pair (3, 7), and the normal is flipped so that it points
            // towards collider 3.
            const float side = point.m_index0 < point.m_index1 ? 1 : -1;
            // A point with a gap still counts as pressed when the solver had to push there.
            points.push_back({std::minmax(point.m_index0, point.m_index1),
                              point.getDistance(),
                              point.getDistance() <= 0 || point.getAppliedImpulse() > 0,
                              {FromBullet(point.getPositionWorldOnB()), FromBullet(point.m_normalWorldOnB) * side}});
        }
    }
    // Touches needs the points of a pair side by side. Within a pair the deepest comes first, and
    // equals keep Bullet's order.
    std::ranges::stable_sort(points, {},
                             [](const SolvedPoint& point) { return std::pair(point.pair, point.separation); });
    return points;
}

bool IsMoving(const ColliderProxy& proxy) { return proxy.IsDynamic() && proxy.body->IsAwake(); }

}  // namespace

// The world holds pointers to the members above it, so it must be declared last: it is then built
// after them and destroyed before them.
struct Simulation::Solver {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    NotBothObstacles filter;
    // Sweep and prune, because the tree broad phase orders its work by address and a run would not repeat.
    bt32BitAxisSweep3 broadPhase{ToBullet(-kOne * kWorldReach), ToBullet(kOne* kWorldReach), kMaxObjects, nullptr,
                                 true};
    btSequentialImpulseConstraintSolver constraints;
    WorldWithFlatImpacts world{&dispatcher, &broadPhase, &constraints, &configuration};

    explicit Solver(const CollidersById& colliders) {
        world.collidersById = &colliders;
        broadPhase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        // Bullet now refreshes the boxes of active objects only, so an obstacle that moves needs
        // Follow.
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_restitutionVelocityThreshold = kSlowestBounce;
        // These three are globals of Bullet and apply to every world in the process.
        gContactAddedCallback = OnPointAdded;
        gCompoundChildShapePairCallback = ShapesMayTouch;
        gDeactivationTime = kSecondsToRest;
    }

    void Remove(btCollisionObject& object) {
        world.removeCollisionObject(&object);
        // The order of its free slots decides the order of contacts, and must not carry over to the next scene.
        if (world.getNumCollisionObjects() == 0) broadPhase.resetPool(&dispatcher);
    }
};

// Only a reference is kept, so the map must outlive the simulation.
Simulation::Simulation(const CollidersById& colliders) : collidersById(colliders) {}
Simulation::~Simulation() = default;

// Remove and Follow use `solver` directly, because an object that is in the simulation has already
// been through here.
Simulation::Solver& Simulation::Started() {
    if (!solver) solver = std::make_unique<Solver>(collidersById);
    return *solver;
}

void Simulation::Add(BodyProxy& body) {
    body.Assemble();
    Started().world.addRigidBody(body.simulated.get());
}

void Simulation::Remove(BodyProxy& body) {
    if (!body.simulated) return;
    // The world holds a bare pointer, so it has to let go before the body is freed.
    solver->Remove(*body.simulated);
    body.simulated.reset();
}

void Simulation::Need(ColliderProxy& obstacle) {
    // Renewed even for an obstacle already present, as this is what keeps it in.
    obstacle.lastNeeded = steps;
    if (obstacle.obstacle) return;
    obstacle.shape->PrepareForContacts();
    obstacle.obstacle = std::make_unique<btCollisionObject>();
    obstacle.obstacle->setCollisionShape(obstacle.shape->bullet.get());
    obstacle.obstacle->setWorldTransform(obstacle.Pose());
    // An obstacle marked asleep costs no box updates, and it is not tested against sleeping
    // bodies.
    obstacle.obstacle->setActivationState(ISLAND_SLEEPING);
    // Comes after the shape and pose are set, since Bullet computes the object's box as it is
    // added.
    Started().world.addCollisionObject(obstacle.obstacle.get());
    obstacles.push_back(&obstacle);
}

void Simulation::Remove(ColliderProxy& obstacle) {
    if (!obstacle.obstacle) return;
    solver->Remove(*obstacle.obstacle);
    obstacle.obstacle.reset();
    std::erase(obstacles, &obstacle);
}

void Simulation::Follow(ColliderProxy& obstacle) {
    if (!obstacle.obstacle) return;
    obstacle.obstacle->setWorldTransform(obstacle.Pose());
    solver->world.updateSingleAabb(obstacle.obstacle.get());
}

void Simulation::Step(float seconds) {
    // Backwards, because Remove erases the entry and shifts those behind it.
    for (std::size_t i = obstacles.size(); i-- > 0;) {
        ColliderProxy& obstacle = *obstacles[i];
        // Last needed at step 100 and touched at step 90, an obstacle is dropped when `steps` is
        // 131.
        if (steps - std::max(obstacle.lastNeeded, obstacle.lastTouched) > kObstaclePatience) Remove(obstacle);
    }
    // With 0 substeps Bullet takes a single step of exactly `seconds` and does not interpolate.
    Started().world.stepSimulation(seconds, 0);
    ++steps;
}

std::vector<Touch> Simulation::Touches() {
    std::vector<Touch> touches;
    for (const SolvedPoint& solved : SolvedPoints(solver->dispatcher)) {
        // The points are sorted by pair, so a change of pair begins a new touch.
        if (touches.empty() || touches.back().pair != solved.pair) {
            ColliderProxy& own = *collidersById.at(solved.pair.first);
            ColliderProxy& other = *collidersById.at(solved.pair.second);
            // `steps` was raised at the end of Step, so IsTouched holds for these colliders until
            // the next one.
            own.lastTouched = other.lastTouched = steps;
            touches.push_back({.pair = solved.pair,
                               .contact = {.collider = &other.collider,
                                           .object = &other.object,
                                           .body = other.body ? &other.body->body : nullptr,
                                           .ownCollider = &own.collider,
                                           .relativeVelocity = VelocityOf(other) - VelocityOf(own)},
                               .isResting = !IsMoving(own) && !IsMoving(other)});
        }
        // A single pressed point makes the whole touch pressed.
        touches.back().isPressed |= solved.isPressed;
        touches.back().contact.points.push_back(solved.point);
    }
    return touches;
}

}  // namespace palisk
