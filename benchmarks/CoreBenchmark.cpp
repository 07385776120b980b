/*
 * Measures two costs of the object system: a frame step with idle components beside ticking ones,
 * and the cloning and waking of a tree of thirty objects. Each benchmark builds its objects before
 * the timed loop and calls Frame::Reset after it.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Frame.h"

namespace palisk {

struct IdleScript : Component {
    std::string label = "idle";
    Ref<SceneObject> neighbour;
};
REGISTER_CLASS(IdleScript, Component, label, neighbour);

namespace {

struct TickingScript : Component {
    float age = 0;
    void OnFrame() override { age += Time::Delta(); }
};

void FrameWithIdleAndTicking(benchmark::State& state) {
    for (int i = 0; i < state.range(0); ++i) SceneObject::Create("Idle")->AddComponent<IdleScript>();
    for (int i = 0; i < state.range(1); ++i) SceneObject::Create("Ticking")->AddComponent<TickingScript>();
    Frame::Step();
    for (auto _ : state) Frame::Step();
    Frame::Reset();
}
BENCHMARK(FrameWithIdleAndTicking)
    ->Args({0, 500})
    ->Args({5000, 500})
    ->Args({5000, 2000})
    ->Unit(benchmark::kMicrosecond);

void CloneThirtyObjects(benchmark::State& state) {
    std::vector objects{SceneObject::Create("Template")};
    objects[0]->SetActive(false);
    // Parents follow i / 3: parts 1 and 2 hang under the template, 3 to 5 under part 1, and 27 to
    // 29 under part 9.
    for (int i = 1; i < 30; ++i) objects.push_back(SceneObject::Create("Part", objects[i / 3]));
    for (const auto& object : objects) object->AddComponent<IdleScript>()->neighbour = objects[7];
    for (auto _ : state) {
        const Ref<SceneObject> clone = objects[0]->Clone();
        clone->SetActive(true);
        // Destroying the clone and the step after it stay out of the timing.
        state.PauseTiming();
        clone->Destroy();
        Frame::Step();
        state.ResumeTiming();
    }
    Frame::Reset();
}
BENCHMARK(CloneThirtyObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace palisk
