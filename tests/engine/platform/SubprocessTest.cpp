#include "engine/platform/Subprocess.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "harness/ChildProcess.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

using namespace std::chrono_literals;

void Tell(int reports, pid_t process) {
    const std::string line = std::to_string(process);
    [[maybe_unused]] const ssize_t written = write(reports, line.data(), line.size());
}

// A body of our own that has passed its parent check once it says so, then waits to be killed.
[[noreturn]] void Sleep(int reports) {
    std::signal(SIGPIPE, SIG_IGN);  // a parent that has gone must not end it by closing the pipe
    [[maybe_unused]] const ssize_t written = write(reports, "up", 2);
    for (;;) pause();
}
[[maybe_unused]] const bool sleepDefined = DefineChild("Sleep", Sleep);

bool Execed(pid_t process, const std::string& name) {
    std::ifstream comm("/proc/" + std::to_string(process) + "/comm");
    std::string line;
    return std::getline(comm, line) && line == name;
}

// The parent in the middle starts a sleeper and dies without a word, at once or once the sleeper runs, leaking it as
// a crash would. Ours is this binary; theirs a program that runs none of our code.
template <bool ours, bool waits>
[[noreturn]] void StartASleeperAndDie(int reports) {
    fcntl(reports, F_SETFD, FD_CLOEXEC);  // the case reads to the end of what this process tells
    if constexpr (ours) {
        auto* sleeper = new ChildProcess("Sleep");
        Tell(reports, sleeper->Id());
        if (waits) {
            char up[2];
            [[maybe_unused]] const ssize_t read = ::read(sleeper->Reports(), up, sizeof up);
        }
    } else {
        auto* sleeper = new Subprocess({.arguments = {"sleep", "600"}});
        Tell(reports, sleeper->Id());
        while (waits && !Execed(sleeper->Id(), "sleep")) std::this_thread::sleep_for(1ms);
    }
    std::_Exit(0);
}
[[maybe_unused]] const bool defined = DefineChild("OursAtOnce", StartASleeperAndDie<true, false>) &&
                                      DefineChild("OursOnceUp", StartASleeperAndDie<true, true>) &&
                                      DefineChild("TheirsAtOnce", StartASleeperAndDie<false, false>) &&
                                      DefineChild("TheirsOnceUp", StartASleeperAndDie<false, true>);

TEST(Subprocess, AChildNeverOutlivesItsParentWhetherItStartsBeforeOrAfterTheParentDies) {
    // The orphaned sleeper comes to this process, which may then wait for it.
    int wasSubreaper = 0;
    prctl(PR_GET_CHILD_SUBREAPER, &wasSubreaper);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    for (const char* parent : {"OursAtOnce", "OursOnceUp", "TheirsAtOnce", "TheirsOnceUp"}) {
        ChildProcess middle(parent);
        const std::string told = middle.ReadReports();
        ASSERT_TRUE(middle.EndedWell()) << parent;
        const pid_t sleeper = std::stoi(told);
        const auto giveUp = std::chrono::steady_clock::now() + 30s;
        int status = 0;
        pid_t ended = 0;
        while ((ended = waitpid(sleeper, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(5ms);
        EXPECT_EQ(ended, sleeper) << parent << ": the sleeper outlived its parent";
        if (ended != sleeper) {
            kill(sleeper, SIGKILL);
            waitpid(sleeper, nullptr, 0);
        }
    }
    prctl(PR_SET_CHILD_SUBREAPER, wasSubreaper);
}

TEST(Subprocess, GivesTheProgramItsDescriptorsAndEnvironmentAndItsExit) {
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    Subprocess shell({.arguments = {"sh", "-c", R"(printf '%s' "$PALISK_WORD"; exit 3)"},
                      .environment = {"PALISK_WORD=heard"},
                      .descriptors = {{ends[1], STDOUT_FILENO}}});
    close(ends[1]);
    const std::optional<int> status = shell.Wait(30s);
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 3);
    char said[16] = {};
    EXPECT_EQ(read(ends[0], said, sizeof said - 1), 5);
    EXPECT_STREQ(said, "heard");
    close(ends[0]);
}

}  // namespace
}  // namespace palisk::test
