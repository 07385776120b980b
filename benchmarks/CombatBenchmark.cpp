#include <benchmark/benchmark.h>

#include "combat/FiringRange.h"
#include "combat/effects/Debris.h"
#include "combat/effects/Fragments.h"
#include "engine/core/Frame.h"

namespace palisk::test {
namespace {

constexpr std::size_t kProjectiles = 200;
constexpr std::size_t kDebris = 100;

/// A frame that keeps the range full, with the launches and breakages that this takes, the trails, the impacts and the
/// burning pieces. One shot in ten is a rocket. The counter `left_over` must be 0: what is still out once all is quiet.
void CombatFrame(benchmark::State& state) {
    OpenFiringRange();
    Random::Seed(1);
    const Ref<SceneObject> site = SceneObject::Create("Site");
    std::vector<Ref<DebrisScript>> pieces;
    int shots = 0;
    const auto frame = [&] {
        // A few at a time, so that they do not all arrive together.
        for (int i = 0; i < 4 && Projectiles::Ensure().AllProjectiles.size() < kProjectiles; ++i) {
            const Vec3 from(Random::Range(-14.0f, 14.0f), Random::Range(1.0f, 7.0f), Random::Range(-60.0f, -20.0f));
            Projectiles::Create(++shots % 10 ? "Bullet" : "Rocket", from, kForward, {}, nullptr, nullptr)->data.speed =
                45;
            Projectiles::Ensure().AllProjectiles.back()->data.lifeTime = 5;
        }
        std::erase(pieces, nullptr);
        if (pieces.size() < kDebris) {
            site->SetPosition({Random::Range(-40.0f, 40.0f), 0, Random::Range(-40.0f, 40.0f)});
            Debris::Create(site, "Dynamics/Debris/MetalDebris_Prefab");
            pieces = Effects::Parent()->GetComponentsInChildren<DebrisScript>();
        }
        Frame::Step();
    };
    for (int warmUp = 0; warmUp < 600; ++warmUp) frame();
    for (auto _ : state) frame();

    state.counters["projectiles"] = double(Projectiles::Ensure().AllProjectiles.size());
    state.counters["debris"] = double(pieces.size());
    for (int quiet = 0; quiet < 20 * 60; ++quiet) Frame::Step();
    state.counters["left_over"] = double(std::ranges::count(Leftovers(), ' '));
    Frame::Reset();
}
BENCHMARK(CombatFrame)->Iterations(1200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace palisk::test
