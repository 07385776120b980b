#include <cstdio>

#include "playtest/Playtest.h"
#include "playtest/Scenario.h"

namespace palisk {
namespace {

bool Play(const PlaytestOptions& options) {
    Playtest test(options);
    std::string outcome = "Aborted";
    try {
        outcome = Scenario::All().at(options.scenario).play(test);
    } catch (Playtest::StretchOver) {
        outcome = "Measured";
    } catch (const std::exception& error) {
        test.Complain(error.what());
    }
    if (!options.expect.empty() && outcome != options.expect) test.Complain("expected " + options.expect);
    fmt::print("{}\n", test.Report(outcome).Dump());
    return test.Passed();
}

}  // namespace
}  // namespace palisk

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    try {
        const auto options = palisk::ParsePlaytestOptions(argc, argv);
        return !options || palisk::Play(*options) ? 0 : 1;
    } catch (const std::exception& error) {
        fmt::print(stderr, "playtest: {}\n", error.what());
        return 2;
    }
}
