// From a phone's send to the input flag that the game reads: four phones at 60 messages a second over loopback, into a
// loop paced like the game's. A message waits for the next frame, so the aim is a p99 under one frame plus 2 ms.
#include <benchmark/benchmark.h>

#include <thread>

#include "controller/players/zAirConsoleInput.h"
#include "phones/WireClient.h"
#include "service/PhoneService.h"
#include "service/transport/WebServer.h"

namespace palisk {
namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kPhones = 4;
constexpr int kFrames = 600;
constexpr auto kFrame = std::chrono::nanoseconds(16'666'667);
// A little off the frame, so that the sends sweep over every phase of it.
constexpr auto kSendInterval = std::chrono::microseconds(16'600);

void PlayPhone(std::stop_token stop, int port, std::string roomCode, int number) {
    WireClient phone(port);
    phone.Upgrade();
    phone.Send(Packet("hello", {{"code", roomCode}}));
    phone.Send(Packet("register", {{"nickname", std::to_string(number)}}));
    Clock::time_point due = Clock::now() + kFrame * number / kPhones;
    while (!stop.stop_requested()) {
        std::this_thread::sleep_until(due += kSendInterval);
        const Json touch = Json::Object({{"state", "move"}, {"x", 0.25}, {"y", 0.75}});
        const auto sent = Clock::now().time_since_epoch().count();
        phone.Send(
            Packet("input", {{"message", Json::Object({{"input", "Unknown"}, {"data", touch}, {"sent", sent}})}}));
    }
}

void PhoneLatency(benchmark::State& state) {
    PhoneService& service = PhoneService::Get();
    service.Open({.repeatable = false});
    const WebServer server(service.GetInbox(), {}, "127.0.0.1", 0);

    std::vector<double> latencies;
    std::vector<zAirConsoleInput> pads(kPhones, zAirConsoleInput(0));
    const Tracked listener;
    service.OnMessage.Add(&listener, [&](int device, const Json& message) {
        pads[device - 1].Process(message["input"].AsText(), message["data"].ToText());
        const Clock::time_point sent{Clock::duration(message["sent"].AsInt())};
        latencies.push_back(Milliseconds(Clock::now() - sent).count());
    });

    std::vector<std::jthread> phones;
    for (int i = 0; i < kPhones; ++i) phones.emplace_back(PlayPhone, server.Port(), service.RoomCode(), i);
    Clock::time_point due = Clock::now();
    for (auto _ : state) {
        std::this_thread::sleep_until(due += kFrame);
        service.Step();
    }

    if (latencies.empty()) return state.SkipWithError("no message arrived");
    std::ranges::sort(latencies);
    state.counters["messages"] = double(latencies.size());
    state.counters["p50_ms"] = latencies[latencies.size() / 2];
    state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
}
BENCHMARK(PhoneLatency)->Iterations(kFrames)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace palisk
