#include "faults/SoonAfter.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

namespace palisk::test {
namespace {

constexpr int kLongestWait = 2000;  // microseconds between what the phone is told and the kill
constexpr const char* kReplayVariable = "PALISK_KILL_DELAY_US";  // replays a printed delay in every later round

int KillDelay() {
    if (const char* replayed = std::getenv(kReplayVariable)) return std::atoi(replayed);
    return int(std::random_device()() % kLongestWait);
}

}  // namespace

int KillSoonAfter(ChildProcess& game, int round, std::string_view after) {
    const int delay = round > 0 ? KillDelay() : 0;
    if (round > 0) {
        fmt::print("round {}: killed {} microseconds after {}; {}={} replays it\n", round, delay, after,
                   kReplayVariable, delay);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delay));
    game.Kill();
    return delay;
}

}  // namespace palisk::test
