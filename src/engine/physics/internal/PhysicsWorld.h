// Keeps track of every collider and body, and runs the step.
//
// Changes only leave a note, and Sync works the notes off when somebody asks a question, so a collider that moves
// costs little and one that stands still costs nothing. Queries and triggers use the two trees here; the simulation
// is shown only the moving bodies and the obstacles near them, and is not run at all while every body rests.
#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <array>
#include <unordered_map>

#include "engine/physics/Physics.h"
#include "engine/physics/internal/Proxies.h"
#include "engine/physics/internal/Reports.h"
#include "engine/physics/internal/Simulation.h"

namespace palisk {

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    void Add(ColliderProxy& collider);
    void Remove(ColliderProxy& collider);
    void Add(BodyProxy& body);
    void Remove(BodyProxy& body);
    void NoteMove(ColliderProxy& collider);
    void NoteChange(ColliderProxy& collider);
    /// Has the body weighed and assembled afresh.
    void NoteChange(BodyProxy& body);
    void Sync() {
        if (!stale.empty()) RefreshStale();
    }
    void Step();

    /// Calls `visit(ColliderProxy&)` for the solid colliders whose boxes may touch `area`.
    template <class Visit>
    void ForSolidsIn(const Bounds& area, Visit visit) const {
        VisitLeaves(solids.m_root, BoxTest(area), visit);
    }
    /// The same for those whose boxes the ray may meet within `reach`, which `visit` may shorten.
    template <class Visit>
    void ForSolidsAlong(const Ray& ray, const float& reach, Visit visit) const {
        const Vec3 inverse = InverseDirection(ray.direction);
        const auto isMet = [&](const btDbvtVolume& box) {
            return RaySpan{0, reach}.ClipTo(ray.origin, inverse, FromBullet(box.Mins()), FromBullet(box.Maxs()));
        };
        VisitLeaves(solids.m_root, isMet, visit);
    }

    Vec3 gravity;
    std::array<int, Layers::kCount> collidesWith;  // a mask for each layer

private:
    struct BoxTest {
        explicit BoxTest(const Bounds& area)
            : volume(btDbvtVolume::FromCE(ToBullet(area.center), ToBullet(area.extents))) {}
        bool operator()(const btDbvtVolume& box) const { return Intersect(box, volume); }
        btDbvtVolume volume;
    };

    template <class Test, class Visit>
    static void VisitLeaves(const btDbvtNode* node, const Test& test, Visit& visit) {
        for (; node && test(node->volume); node = node->childs[1]) {
            if (node->isleaf()) return visit(*static_cast<ColliderProxy*>(node->data));
            VisitLeaves(node->childs[0], test, visit);
        }
    }

    PhysicsWorld();

    btDbvt& TreeOf(const ColliderProxy& collider) { return collider.isTrigger ? triggers : solids; }
    void RefreshStale();
    void Refresh(ColliderProxy& collider);
    void Withdraw(ColliderProxy& collider);
    void Place(ColliderProxy& collider);
    void PlaceInBody(ColliderProxy& collider);
    void WakeBodiesAround(const ColliderProxy& collider);

    void Simulate(float step);
    void ShowObstaclesNear(const BodyProxy& body);
    Vec3 CenterAfterStep(const BodyProxy& body) const;
    std::vector<TriggerOverlap> FindTriggerOverlaps();
    /// The exact test, or its answer from an earlier step when neither shape has changed or moved since.
    bool Overlap(const ColliderProxy& a, const ColliderProxy& b);

    btDbvt solids;
    btDbvt triggers;
    int insertsSinceBalancing = 0;
    int nextId = 1;
    CollidersById collidersById;
    std::vector<ColliderProxy*> stale;
    std::vector<BodyProxy*> bodies;
    Simulation simulation{collidersById};
    // A trigger that lies still on a large mesh, such as a caltrop on the road, asks the same question every step.
    struct Answer {
        std::uint64_t shapes[2];
        Vec3 positions[2];
        Quat rotations[2];
        std::int64_t step = 0;
        bool overlaps = false;
    };
    std::unordered_map<std::uint64_t, Answer> answers;  // by the two ids
    std::int64_t steps = 0;
    Reports reports;
};

}  // namespace palisk
