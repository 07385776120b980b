#include "harness/Harness.h"

#include <cstdlib>

#include "engine/assets/Files.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace palisk::test {
namespace {

namespace fs = std::filesystem;

fs::path scratch;
std::vector<std::string> logged;
int allowedFaults = 0;

class FreshWorld : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        std::string pattern = fs::temp_directory_path() / "palisk-test-XXXXXX";
        scratch = mkdtemp(pattern.data());
        logged.clear();
        allowedFaults = Log::FaultCount();
        Random::Seed(1);
        // The sources come last so that plain files, the layer table above all, are there before any cook.
        const fs::path cooked = Resources::CookedFolder();
        Resources::Mount({cooked / "test", cooked / "common", (cooked / "../../assets/common").lexically_normal()});
        Files::UseDataFolder(scratch / "test", cooked / "test/AssetBundles");
    }

    void OnTestEnd(const testing::TestInfo&) override {
        Frame::Reset();
        EXPECT_EQ(Log::FaultCount(), allowedFaults) << "engine faults";
        fs::remove_all(scratch);
    }
};

}  // namespace

void RunFrames(int count) {
    while (count-- > 0) Frame::Step();
}

void RunSeconds(float seconds) { RunFrames(RoundToInt(seconds / Time::kFrame)); }

bool RunUntil(const std::function<bool()>& condition, float seconds) {
    for (int left = RoundToInt(seconds / Time::kFrame); !condition(); --left) {
        if (left == 0) return false;
        Frame::Step();
    }
    return true;
}

Json ParseJson(std::string_view text) { return Json::Parse(text).value(); }
const fs::path& ScratchFolder() { return scratch; }
void ExpectFaults(int count) { allowedFaults += count; }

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
    testing::UnitTest::GetInstance()->listeners().Append(new test::FreshWorld);
    Log::SetEcho(std::getenv("PALISK_VERBOSE") != nullptr);
    Log::OnLine.Add([](Log::Level, std::string_view line) { test::logged.emplace_back(line); });
    return RUN_ALL_TESTS();
}
