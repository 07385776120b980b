// A frame with streamed music and many looping effects: unheard, and mixed in the calling thread.
#include <benchmark/benchmark.h>

#include "engine/assets/Resources.h"
#include "engine/audio/SoundOutput.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Frame.h"

namespace palisk {
namespace {

void Loop(std::string_view path) {
    const auto source = SceneObject::Create("Source")->AddComponent<SoundSource>();
    source->clip = Resources::Load<SoundClip>(path);
    source->loop = true;
    source->Play();
}

void SoundFrame(benchmark::State& state) {
    Resources::MountTitle("kart");
    if (state.range(0) != 0) SoundOutput::OpenCapture();
    Loop("Audio/Music/Nitro_MSC");
    for (int i = 0; i < state.range(1); ++i) Loop("Audio/SFX/Vehicles/Skid_SFX");
    for (auto _ : state) Frame::Step();
    Frame::Reset();
    SoundOutput::Close();
}
BENCHMARK(SoundFrame)->ArgNames({"mixed", "effects"})->Args({0, 200})->Args({1, 0})->Args({1, 200});

}  // namespace
}  // namespace palisk
