/*
 * Times the drawing of one scene for each pairing of view count and quality level. It loads the
 * scene, applies the level's settings, draws one frame unmeasured and then times the rest.
 */
#include <benchmark/benchmark.h>

#include "engine/assets/Resources.h"
#include "engine/assets/Scenes.h"
#include "engine/core/Frame.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/PostEffects.h"
#include "engine/render/Quality.h"

namespace palisk {
namespace {

enum Level { kLow, kMedium, kHigh };

/// The showcase scene at 1280 x 720, with what each of the game's quality settings switches on.
void DrawShowcase(benchmark::State& state) {
    const auto level = Level(state.range(1));
    Resources::MountTitle("test");
    if (!Scenes::LoadNow("Showcase")) return state.SkipWithError("the test assets are not cooked");
    Quality::shadows = Quality::Shadows(level);
    Quality::shadowResolution = Quality::Resolution(level);
    Quality::postAntialiasing = level != kLow;
    PostProfile& profile = *Camera::Main()->GetComponent<PostEffects>()->profile;
    // So kLow has none of the three effects, kMedium has antialiasing alone, and kHigh has all of
    // them.
    profile.ambientOcclusion.enabled = profile.motionBlur.enabled = level == kHigh;
    // With one view, only the main camera stays on and its rectangle grows to the whole screen;
    // otherwise the cameras stay as the scene has them.
    if (state.range(0) == 1) {
        for (const Ref<Camera>& camera : Camera::All()) camera->SetEnabled(camera == Camera::Main());
        Camera::Main()->rect = {0, 0, 1, 1};
    }

    const auto draw = [] {
        Frame::Step(true);
        Graphics::Finish();
    };
    draw();  // compiles the shaders
    for (auto _ : state) draw();

    // A rate counter is divided by the measured time: 60 iterations in half a second give 120.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["triangles"] = Graphics::LastStatistics().triangles;
    state.counters["shadow_triangles"] = Graphics::LastStatistics().shadowTriangles;
    Frame::Reset();
}
BENCHMARK(DrawShowcase)
    ->ArgNames({"views", "quality"})
    ->ArgsProduct({{1, 4}, {kLow, kMedium, kHigh}})
    ->Iterations(60)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace palisk
