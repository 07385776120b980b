// The short way to write a wave, one line to a squad or a drop:
//
//     - {from: Gate, send: [Gunner, Gunner, RPG], times: 2, every: 1.5}
//     - {at: 8, from: Roof, send: [Sniper], target: 2}
//     - {at: 5, from: Crate_Dummy001, drop: [Cash500]}
#pragma once

#include "sniper/crates/Crates.h"
#include "sniper/enemies/Enemies.h"

namespace palisk {

class Timeline;

struct SpawnOrder {
    float at = 0;      // seconds into the wave
    std::string from;  // the scene object with the spawner
    std::vector<Enemies::Types> send;
    std::vector<Crates::Types> drop;
    int times = 1;    // the lists over again
    float every = 2;  // seconds from one to the next
    int target = 0;   // 0 the mission's target, 1 to 4 a post
};
REFLECT(SpawnOrder, at, from, send, drop, times, every, target);

using WavePlan = std::vector<SpawnOrder>;

/// A timeline with one spawn track and clip for each order.
std::shared_ptr<Timeline> BuildWave(const WavePlan& plan, std::string name);

}  // namespace palisk
