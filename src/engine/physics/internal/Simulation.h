#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/internal/Proxies.h"
#include "engine/physics/internal/Reports.h"

namespace palisk {

using CollidersById = std::unordered_map<int, ColliderProxy*>;

/// Finds and solves the contacts of the bodies and obstacles that it has been shown.
class Simulation {
public:
    explicit Simulation(const CollidersById& colliders);
    ~Simulation();

    void Add(BodyProxy& body);
    /// An obstacle stays until it has been neither needed nor touched for a while.
    void Need(ColliderProxy& obstacle);
    /// These three do nothing for what is not in the simulation.
    void Remove(BodyProxy& body);
    void Remove(ColliderProxy& obstacle);
    void Follow(ColliderProxy& obstacle);

    void Step(float seconds);
    /// The contacts of the last step, sorted by pair.
    std::vector<Touch> Touches();
    bool IsTouched(const ColliderProxy& collider) const { return collider.lastTouched == steps; }

private:
    struct Solver;
    Solver& Started();

    const CollidersById& collidersById;
    std::unique_ptr<Solver> solver;
    std::vector<ColliderProxy*> obstacles;
    std::int64_t steps = 0;
};

}  // namespace palisk
