/*
 * Times ray casts against a large ground mesh strewn with boxes, first with everything at rest and
 * then with capsules that move before each cast. The fixed seed in BuildField gives every run the
 * same field.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Frame.h"
#include "engine/physics/PhysicsScene.h"

namespace palisk::test {
namespace {

/// 80,000 triangles of ground under a thousand crates.
void BuildField() {
    Random::Seed(1);
    PlaceMesh(GridMesh(200));
    for (int i = 0; i < 1000; ++i) PlaceCollider<BoxCollider>({Random::Range(-95, 95), 0.5f, Random::Range(-95, 95)});
}

void RayCast(benchmark::State& state, Vec3 from, Vec3 direction, float length) {
    BuildField();
    // One cast before the timing, so that whatever the first query has to set up stays out of the
    // figures.
    Physics::Raycast(Ray(from, direction), length);
    for (auto _ : state) {
        const Vec3 shift(Random::Range(-90.0f, 90.0f), 0, 0);
        benchmark::DoNotOptimize(Physics::Raycast(Ray(from + shift, direction), length));
    }
    Frame::Reset();
}
BENCHMARK_CAPTURE(RayCast, wheel, Vec3(0, 0.35f, 0), kDown, 0.4f);
BENCHMARK_CAPTURE(RayCast, aim, Vec3(0, 20, -100), Vec3(0, -0.12f, 1), 1000.0f);

/// Limbs that an animation moves every frame, and one aim ray that has to see them.
void FrameWithMovingColliders(benchmark::State& state) {
    BuildField();
    std::vector<Ref<SceneObject>> limbs;
    for (int i = 0; i < state.range(0); ++i) {
        limbs.push_back(PlaceCollider<CapsuleCollider>({Random::Range(-95, 95), 1, Random::Range(-95, 95)})->Object());
    }
    Physics::Raycast(Ray(kUp, kDown));
    for (auto _ : state) {
        // At most 0.05 along x in a frame. The step below is timed too.
        const Vec3 sway = kRight * (std::sin(Time::Now()) * 0.05f);
        for (const Ref<SceneObject>& limb : limbs) limb->SetLocalPosition(limb->LocalPosition() + sway);
        benchmark::DoNotOptimize(Physics::Raycast(Ray({0, 20, -100}, {0, -0.12f, 1})));
        Frame::Step();
    }
    Frame::Reset();
}
// The run without limbs is the baseline: what 300 add to it is the cost of moving them.
BENCHMARK(FrameWithMovingColliders)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace palisk::test
