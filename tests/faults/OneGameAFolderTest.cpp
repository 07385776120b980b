#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <thread>

#include "engine/assets/FolderLock.h"
#include "engine/core/Text.h"
#include "harness/ChildProcess.h"
#include "harness/Harness.h"

extern char** environ;

namespace palisk::test {
namespace {

std::filesystem::path DataFolder() { return ScratchFolder() / "data"; }

/// Holds the sniper title's folder as a running game does, says so, and waits to be killed.
[[noreturn]] void HoldTheFolder(int reports) {
    const char held = FolderLock::Hold(DataFolder() / "sniper") ? 'y' : 'n';
    if (write(reports, &held, 1) != 1) _exit(1);
    for (;;) pause();
}
[[maybe_unused]] const bool defined = DefineChild("HoldTheFolder", HoldTheFolder);

struct GameRun {
    int status = -1;  // the exit status; -1 when it did not exit
    std::string errors;
};

/// The real game for one frame, headless and alone, on DataFolder().
GameRun StartTheGame() {
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "palisk";
    const std::filesystem::path errors = ScratchFolder() / "errors.txt";
    std::vector<std::string> words = {game.string(), "--headless", "--no-phones",        "--frames",
                                      "1",           "--data-dir", DataFolder().string()};
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t process = 0;
    const int failed = posix_spawn(&process, game.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    GameRun run;
    if (failed) {
        run.errors = "cannot start " + game.string();
        return run;
    }
    int status = 0;
    waitpid(process, &status, 0);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    std::ifstream told(errors);
    run.errors.assign(std::istreambuf_iterator<char>(told), {});
    return run;
}

TEST(OneGameAFolder, ASecondGameOnTheSameFolderIsRefusedAtOnceAndAKilledOneHoldsNothing) {
    const std::string refusal =
        "Palisk Air is already running with the data folder " + (DataFolder() / "sniper").string();
    {
        ChildProcess holder("HoldTheFolder");
        char held = 0;
        ASSERT_EQ(read(holder.Reports(), &held, 1), 1);
        ASSERT_EQ(held, 'y');
        const GameRun second = StartTheGame();
        EXPECT_NE(second.status, 0);
        EXPECT_TRUE(Contains(second.errors, refusal)) << second.errors;
        EXPECT_FALSE(std::filesystem::exists(DataFolder() / "sniper" / "game.log")) << "the refused game wrote its log";
        holder.Kill();
    }
    const GameRun after = StartTheGame();
    EXPECT_EQ(after.status, 0) << after.errors;
    EXPECT_FALSE(Contains(after.errors, refusal));
}

}  // namespace
}  // namespace palisk::test
