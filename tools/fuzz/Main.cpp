// fuzz TARGET FOLDER [-flag=value...]: coverage-guided fuzzing. The flags are libFuzzer's.
// The folder keeps the inputs that reached new code. A file in its place is fed once, to look into a finding.
#include <fstream>

#include "fuzz/FuzzTarget.h"
#include "playtest/Playtest.h"

extern "C" int LLVMFuzzerRunDriver(int* argc, char*** argv, int (*feed)(const std::uint8_t*, std::size_t));

namespace palisk {
namespace {

const FuzzTarget* target;
std::optional<Playtest> game;

int Feed(const std::uint8_t* bytes, std::size_t size) {
    target->feed(*game, {reinterpret_cast<const char*>(bytes), size});
    if (!game->Passed()) std::abort();
    return 0;
}

void Prepare(const std::filesystem::path& folder) {
    game.emplace(PlaytestOptions{}).Boot(target->title);
    const std::vector<std::string> seeds = target->prepare(*game);
    std::atexit([] { game.reset(); });  // the fuzzer ends the process itself
    if (is_regular_file(folder)) return;
    create_directories(folder);
    for (std::size_t i = 0; i < seeds.size(); ++i) std::ofstream(folder / fmt::format("seed-{}", i)) << seeds[i];
}

}  // namespace
}  // namespace palisk

int main(int argc, char** argv) {
    using namespace palisk;
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    if (argc < 3 || !FuzzTarget::All().contains(argv[1])) {
        fmt::print(stderr, "usage: fuzz TARGET FOLDER [-max_total_time=SECONDS]\ntargets:\n");
        for (const auto& [name, each] : FuzzTarget::All()) fmt::print(stderr, "  {}\n", name);
        return 2;
    }
    target = &FuzzTarget::All().at(argv[1]);
    Prepare(argv[2]);

    // The game keeps what it loads, so a search for leaks after each input would be in vain; the one at exit remains.
    char noLeakSearch[] = "-detect_leaks=0";
    argv[1] = noLeakSearch;
    return LLVMFuzzerRunDriver(&argc, &argv, Feed);
}
