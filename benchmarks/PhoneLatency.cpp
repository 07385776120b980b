// From a phone's send to the input flag that the game reads: four phones at 60 messages a second over loopback, into a
// loop paced like the game's. A message waits for the next frame, so the aim is a p99 under one frame plus 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <deque>

#include "controller/players/zAirConsoleInput.h"
#include "engine/assets/Files.h"
#include "engine/assets/Scenes.h"
#include "engine/core/Frame.h"
#include "framework/flow/ChallengeData.h"
#include "framework/game/Game.h"
#include "phones/Siege.h"
#include "phones/WirePlayer.h"
#include "service/PhoneService.h"
#include "service/transport/WebServer.h"

namespace palisk {
namespace {

using Clock = WirePlayer::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kPhones = 4;
constexpr int kFrames = 600;
constexpr auto kFrame = std::chrono::nanoseconds(16'666'667);

/// The server and its four players.
struct Room {
    Room() {
        for (int i = 0; i < kPhones; ++i) phones.emplace_back(server.Port(), PhoneService::Get().RoomCode(), i);
    }

    const WebServer server{PhoneService::Get().GetInbox(), {}, "127.0.0.1", 0};
    std::deque<WirePlayer> phones;
};

void Measure(benchmark::State& state, void (*step)()) {
    std::vector<double> latencies;
    std::vector<zAirConsoleInput> pads(kPhones, zAirConsoleInput(0));
    const Tracked listener;
    PhoneService::Get().OnMessage.Add(&listener, [&](int device, const Json& message) {
        pads[device - 1].Process(message["input"].AsText(), message["data"].ToText());
        const Clock::time_point sent{Clock::duration(message["sent"].AsInt())};
        latencies.push_back(Milliseconds(Clock::now() - sent).count());
    });

    Clock::time_point due = Clock::now();
    for (auto _ : state) {
        std::this_thread::sleep_until(due += kFrame);
        step();
    }

    if (latencies.empty()) return state.SkipWithError("no message arrived");
    std::ranges::sort(latencies);
    state.counters["messages"] = double(latencies.size());
    state.counters["p50_ms"] = latencies[latencies.size() / 2];
    state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
}

/// The service alone.
void PhoneLatency(benchmark::State& state) {
    PhoneService::Get().Open({.repeatable = false});
    const Room room;
    Measure(state, [] { PhoneService::Get().Step(); });
}
BENCHMARK(PhoneLatency)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

/// During a kart race, without drawing, while the server is under siege.
void PhoneLatencyUnderSiege(benchmark::State& state) {
    const auto dataFolder = std::filesystem::temp_directory_path() / fmt::format("palisk-benchmark-{}", getpid());
    PhoneService::Get().Open({.title = "kart", .repeatable = false});
    if (!Files::UseTitle("kart", dataFolder) || !Scenes::LoadNow("Start")) return state.SkipWithError("nothing cooked");
    Game::helpers.quickStartType = GameModeTypes::Single;
    Game::helpers.quickStartSingleAsset = "Challenge1";

    PhoneService& service = PhoneService::Get();
    while (!service.IsReady()) Frame::Step();
    const Room room;
    while (std::ssize(service.ControllerIds()) < kPhones) service.Step();
    while (!Challenges::challengeData || Challenges::challengeData->state != Challenges::States::Active) Frame::Step();
    const Siege siege(room.server.Port());
    Measure(state, [] { Frame::Step(); });

    state.counters["junk"] = siege.junk.load();
    state.counters["floods"] = siege.floods.load();
    Frame::Reset();
    std::filesystem::remove_all(dataFolder);
}
BENCHMARK(PhoneLatencyUnderSiege)->Iterations(2 * kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace palisk
