#include <benchmark/benchmark.h>
#include <unistd.h>

#include <thread>

#include "service/players/PlayerStore.h"

namespace palisk {
namespace {

/// What a purchase waits for before its phone is told: one player's progress on the disk, as a file on the disk where
/// the benchmark runs.
void StoredThenTold(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("store-{}", getpid());
    std::filesystem::create_directories(folder);
    {
        PlayerStore store(folder / "Players.sqlite");
        for (int i = 0; i < state.range(0); ++i) store.Add(fmt::format("P{}", i), fmt::format("token{}", i));
        const std::string uid = store.Add("Buyer", "token").player.uid;
        store.WaitForWrites();
        std::string progress(2000, 'x');  // about the size of a player's progress text
        for (auto _ : state) {
            progress[state.iterations() % progress.size()] ^= 1;
            store.SetData(uid, "user_data", Json::Object({{"data", progress}}));
            store.WaitForWrites();
        }
        for (const PlayerStore::Outcome& outcome : store.TakeOutcomes()) {
            if (!outcome.error.empty()) state.SkipWithError(outcome.error.c_str());
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(StoredThenTold)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A start of the game with that many players who each have stored their progress: the file's check, and every row
/// read.
void Opened(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("store-{}", getpid());
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "Players.sqlite";
    {
        PlayerStore store(file);
        for (int i = 0; i < state.range(0); ++i) {
            const std::string uid = store.Add(fmt::format("P{}", i), fmt::format("token{}", i)).player.uid;
            store.SetData(uid, "user_data", Json::Object({{"data", std::string(2000, char('a' + i % 26))}}));
        }
    }
    for (auto _ : state) {
        const PlayerStore store(file);
        if (store.Players().size() != std::size_t(state.range(0))) state.SkipWithError("players were lost");
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(Opened)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

/// What a new phone waits for before it is welcomed: the new player on the disk, as a file on the disk where the
/// benchmark runs. The lobby looks for the outcome once a frame, which this does not wait for.
void RegisteredThenWelcomed(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / fmt::format("store-{}", getpid());
    std::filesystem::create_directories(folder);
    {
        PlayerStore store(folder / "Players.sqlite");
        for (int i = 0; i < state.range(0); ++i) store.Add(fmt::format("P{}", i), fmt::format("token{}", i));
        store.WaitForWrites();
        store.TakeOutcomes();
        for (auto _ : state) {
            const std::uint64_t ticket =
                store.Add(fmt::format("New{}", state.iterations()), fmt::format("new{}", state.iterations())).write;
            for (bool welcomed = false; !welcomed;) {
                for (const PlayerStore::Outcome& outcome : store.TakeOutcomes()) {
                    if (!outcome.error.empty()) state.SkipWithError(outcome.error.c_str());
                    welcomed |= outcome.ticket == ticket;
                }
                if (!welcomed) std::this_thread::yield();
            }
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(RegisteredThenWelcomed)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace palisk
