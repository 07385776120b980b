#include "harness/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <vector>

#include "harness/Harness.h"

extern char** environ;

namespace palisk::test {
namespace {

constexpr int kReportsInChild = 3;  // the first descriptor after the standard three
constexpr const char* kBodyVariable = "PALISK_TEST_CHILD";
constexpr const char* kParentVariable = "PALISK_TEST_PARENT";
constexpr const char* kFolderVariable = "PALISK_TEST_FOLDER";

std::string Setting(const char* variable, const std::string& value) { return std::string(variable) + "=" + value; }

std::map<std::string, ChildBody, std::less<>>& Bodies() {
    static std::map<std::string, ChildBody, std::less<>> bodies;
    return bodies;
}

}  // namespace

bool DefineChild(std::string_view name, ChildBody body) {
    Bodies().emplace(name, body);
    return true;
}

std::optional<ChildOrder> OrderOfThisProcess() {
    const char* body = std::getenv(kBodyVariable);
    const char* folder = std::getenv(kFolderVariable);
    if (!body || !folder) return std::nullopt;
    return ChildOrder{body, folder};
}

int RunChildBody(const ChildOrder& order) {
    // A test process that dies without killing its child takes the child with it. The check after the request covers
    // a test process that died before it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const char* parent = std::getenv(kParentVariable);
    if (!parent || std::atoi(parent) != getppid()) return 1;

    const auto body = Bodies().find(order.body);
    if (body == Bodies().end()) {
        std::fprintf(stderr, "no child body is named %s\n", order.body.c_str());
        return 2;
    }
    body->second(kReportsInChild);
    return 0;
}

ChildProcess::ChildProcess(std::string_view body) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");

    std::vector<std::string> settings = {Setting(kBodyVariable, std::string(body)),
                                         Setting(kParentVariable, std::to_string(getpid())),
                                         Setting(kFolderVariable, ScratchFolder().string())};
    std::vector<char*> environment;
    for (std::string& setting : settings) environment.push_back(setting.data());
    for (char** each = environ; *each; ++each) environment.push_back(*each);
    environment.push_back(nullptr);
    char program[] = "/proc/self/exe";
    char* arguments[] = {program, nullptr};

    // The duplicate loses the close-on-exec mark that the original keeps.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], kReportsInChild);
    const int failed = posix_spawn(&process, program, &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failed) {
        close(ends[0]);
        throw std::runtime_error("cannot start a process");
    }
    reports = ends[0];
}

ChildProcess::~ChildProcess() {
    Kill();
    close(reports);
}

std::string ChildProcess::ReadReports() {
    std::string told;
    char buffer[512];
    for (ssize_t count; (count = read(reports, buffer, sizeof buffer)) > 0;) told.append(buffer, std::size_t(count));
    return told;
}

bool ChildProcess::EndedWell() {
    if (process <= 0) return false;
    int status = 0;
    const bool ended = waitpid(process, &status, 0) == process;
    process = 0;
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ChildProcess::Kill() {
    if (process <= 0) return;
    kill(process, SIGKILL);
    waitpid(process, nullptr, 0);
    process = 0;
}

}  // namespace palisk::test
