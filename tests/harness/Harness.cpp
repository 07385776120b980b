/*
 * Runs the test binary and gives each case a fresh start. FreshWorld enters a new folder before a
 * case and, after it, resets the engine and compares the fault and subscription counts with those
 * noted at the start. The same binary also serves as a child process, which enters the folder it
 * is given and runs one body in place of the tests.
 */
#include "harness/Harness.h"

#include <cstdlib>

#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "harness/ChildProcess.h"

namespace palisk::test {
namespace {

namespace fs = std::filesystem;

fs::path scratch;
std::vector<std::string> logged;
// A running total, not a count for the case: with 4 faults before it and ExpectFaults(2), a case
// must end at 6.
int allowedFaults = 0;
int ownerlessAtStart = 0;
const PlatformKind platformAtStart = Application::platform;
const bool editorAtStart = Application::isEditor;

// Made on first use, since static initialisers elsewhere may call AtEachTestEnd before the globals
// here are set up.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

void Enter(const fs::path& folder) {
    scratch = folder;
    logged.clear();
    Random::Seed(1);
    // The sources come last so that plain files, the layer table above all, are there before any cook.
    const fs::path cooked = Resources::CookedFolder();
    Resources::Mount({cooked / "test", cooked / "common", (cooked / "../../assets/common").lexically_normal()});
    Files::UseDataFolder(scratch / "test", cooked / "test/AssetBundles");
}

class FreshWorld : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        std::string pattern = fs::temp_directory_path() / "palisk-test-XXXXXX";
        Enter(mkdtemp(pattern.data()));
        // Noted after Enter, so that faults from mounting are not charged to the case.
        allowedFaults = Log::FaultCount();
        ownerlessAtStart = EventBase::OwnerlessCount();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        // The counts are compared only after all the resets, so that a fault raised by the
        // teardown counts too.
        Frame::Reset();
        Input::Reset();
        Application::platform = platformAtStart;
        Application::isEditor = editorAtStart;
        for (void (*reset)() : Resets()) reset();
        EXPECT_EQ(Log::FaultCount(), allowedFaults) << "engine faults";
        EXPECT_EQ(EventBase::OwnerlessCount(), ownerlessAtStart)
            << "subscriptions with no owner left behind: give each listener an owner that ends with the test";
        fs::remove_all(scratch);
    }
};

}  // namespace

void RunFrames(int count) {
    while (count-- > 0) Frame::Step();
}

void RunSeconds(float seconds) { RunFrames(RoundToInt(seconds / Time::kFrame)); }

bool RunUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tried before the first step and again after the last: a limit of two frames
    // allows three tries.
    for (int left = RoundToInt(seconds / Time::kFrame); !condition(); --left) {
        if (left == 0) return false;
        Frame::Step();
    }
    return true;
}

Json ParseJson(std::string_view text) { return Json::Parse(text).value(); }
const fs::path& ScratchFolder() { return scratch; }
void ExpectFaults(int count) { allowedFaults += count; }
void AtEachTestEnd(void (*reset)()) { Resets().push_back(reset); }

int CountLogged(std::string_view piece) {
    return int(std::ranges::count_if(logged, [&](const std::string& line) { return Contains(line, piece); }));
}

testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance) {
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << fmt::format("({}, {}, {}) is not near ({}, {}, {})", actual.x, actual.y,
                                                      actual.z, expected.x, expected.y, expected.z);
}

}  // namespace palisk::test

int main(int argc, char** argv) {
    using namespace palisk;
    testing::InitGoogleTest(&argc, argv);
    Log::SetEcho(std::getenv("PALISK_VERBOSE") != nullptr);
    Log::OnLine.Add([](Log::Level, std::string_view line) { test::logged.emplace_back(line); });
    // A child turns off here, before any test runs but after the log listener is added, so
    // CountLogged works in a body too.
    if (const auto order = test::OrderOfThisProcess()) {
        test::Enter(order->folder);
        return test::RunChildBody(*order);
    }
    // gtest owns the listener. It announces the end of a case in reverse order, so these checks
    // land before the printer gives the result.
    testing::UnitTest::GetInstance()->listeners().Append(new test::FreshWorld);
    return RUN_ALL_TESTS();
}
