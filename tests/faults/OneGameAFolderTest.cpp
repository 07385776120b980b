#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/assets/FolderLock.h"
#include "engine/core/Text.h"
#include "engine/platform/Subprocess.h"
#include "harness/ChildProcess.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kPatience = 60s;  // for a game to start, or to end after one frame, on a machine busy with other tests

fs::path DataFolder() { return ScratchFolder() / "data"; }
fs::path TitleFolder() { return DataFolder() / "sniper"; }
std::string Refusal() { return "Palisk Air is already running with the data folder " + TitleFolder().string(); }

/// Holds the sniper title's folder as a running game does, says so, and waits to be killed.
[[noreturn]] void HoldTheFolder(int reports) {
    const char held = FolderLock::Hold(TitleFolder()) ? 'y' : 'n';
    if (write(reports, &held, 1) != 1) _exit(1);
    for (;;) pause();
}
[[maybe_unused]] const bool defined = DefineChild("HoldTheFolder", HoldTheFolder);

/// The real game, headless and without phones, on DataFolder(): for that many frames, or until it is killed. What it
/// says on its standard error goes to a file named after it.
class Game {
public:
    Game(std::string_view name, std::optional<int> frames) : errors(ScratchFolder() / fmt::format("{}.txt", name)) {
        const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "palisk";
        std::vector<std::string> arguments = {game, "--headless", "--no-phones", "--data-dir", DataFolder()};
        if (frames) arguments.insert(arguments.end(), {"--frames", std::to_string(*frames)});
        const int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
        const int told = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        try {
            process.emplace(Subprocess::Options{.arguments = arguments,
                                                .descriptors = {{nothing, STDOUT_FILENO}, {told, STDERR_FILENO}}});
        } catch (...) {
            close(nothing);
            close(told);
            throw;
        }
        close(nothing);
        close(told);
    }

    /// Its exit code once it has ended; -1 when it ended otherwise, or had not ended within the patience.
    int ExitCode() {
        const std::optional<int> status = process->Wait(kPatience);
        if (!status) process->Kill();
        return status && WIFEXITED(*status) ? WEXITSTATUS(*status) : -1;
    }

    std::string Errors() const {
        std::ifstream told(errors);
        return {std::istreambuf_iterator<char>(told), {}};
    }

private:
    fs::path errors;
    std::optional<Subprocess> process;
};

TEST(OneGameAFolder, ASecondGameOnTheSameFolderIsRefusedAtOnceAndAKilledOneHoldsNothing) {
    {
        ChildProcess holder("HoldTheFolder");
        char held = 0;
        ASSERT_EQ(read(holder.Reports(), &held, 1), 1);
        ASSERT_EQ(held, 'y');
        Game second("second", 1);
        EXPECT_NE(second.ExitCode(), 0);
        EXPECT_TRUE(Contains(second.Errors(), Refusal())) << second.Errors();
        EXPECT_FALSE(fs::exists(TitleFolder() / "game.log")) << "the refused game wrote its log";
        holder.Kill();
    }
    Game after("after", 1);
    EXPECT_EQ(after.ExitCode(), 0) << after.Errors();
    EXPECT_FALSE(Contains(after.Errors(), Refusal()));
}

}  // namespace
}  // namespace palisk::test
