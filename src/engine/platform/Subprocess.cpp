#include "engine/platform/Subprocess.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace palisk {
namespace {

using namespace std::chrono_literals;

// "PID SIGNAL": the process that started this one, and what this one gets when it dies.
constexpr std::string_view kParentVariable = "PALISK_PARENT";

// setpriv asks the kernel for the signal and execs the shell, which goes on only while its parent is the one that
// started it, and execs the program: a parent that died before the request shows as another parent here.
constexpr const char* kParentCheck = R"(test "$PPID" = "$1" && shift && exec "$@")";

std::vector<std::string> Command(const Subprocess::Options& options, pid_t parent) {
    if (options.checksParent) return options.arguments;
    std::vector<std::string> command = {"setpriv",    "--pdeathsig", sigabbrev_np(options.deathSignal),
                                        "--",         "/bin/sh",     "-c",
                                        kParentCheck, "sh",          std::to_string(parent)};
    command.insert(command.end(), options.arguments.begin(), options.arguments.end());
    return command;
}

std::vector<std::string> Environment(const Subprocess::Options& options, pid_t parent) {
    std::vector<std::string> settings = options.environment;
    if (options.checksParent) settings.push_back(fmt::format("{}={} {}", kParentVariable, parent, options.deathSignal));
    const auto setHere = [&](std::string_view setting) {
        const std::string_view name = setting.substr(0, setting.find('='));
        for (const std::string& each : settings)
            if (each.size() > name.size() && each.starts_with(name) && each[name.size()] == '=') return true;
        return false;
    };
    for (char** each = environ; *each; ++each)
        if (!setHere(*each)) settings.emplace_back(*each);
    return settings;
}

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

Subprocess::Subprocess(const Options& options) {
    if (options.arguments.empty()) throw std::invalid_argument("a subprocess needs a program");
    const pid_t parent = getpid();
    std::vector<std::string> command = Command(options, parent), settings = Environment(options, parent);
    const std::vector<char*> argv = Pointers(command), envp = Pointers(settings);

    // A duplicate loses the close-on-exec mark that the original keeps.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const auto& [ours, theirs] : options.descriptors) posix_spawn_file_actions_adddup2(&actions, ours, theirs);
    const int failed = posix_spawnp(&process, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) {
        process = 0;
        throw std::runtime_error(fmt::format("cannot start {}: {}", command[0], std::strerror(failed)));
    }
}

Subprocess::~Subprocess() { Kill(); }

bool Subprocess::IsRunning() { return !Wait(0ms); }

void Subprocess::Signal(int signal) const {
    if (process > 0 && !status) kill(process, signal);
}

std::optional<int> Subprocess::Wait(std::chrono::milliseconds patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (!status && process > 0) {
        int ended = 0;
        if (waitpid(process, &ended, WNOHANG) == process) {
            status = ended;
        } else if (std::chrono::steady_clock::now() >= giveUp) {
            break;
        } else {
            std::this_thread::sleep_for(5ms);
        }
    }
    return status;
}

bool Subprocess::EndedWell() {
    if (process > 0 && !status) {
        int ended = 0;
        if (waitpid(process, &ended, 0) == process) status = ended;
    }
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

void Subprocess::Kill() {
    if (process <= 0 || status) return;
    kill(process, SIGKILL);
    int ended = 0;
    if (waitpid(process, &ended, 0) == process) status = ended;
}

void Subprocess::DieWithParent() {
    const char* order = std::getenv(kParentVariable.data());
    if (!order) return;
    int parent = 0, signal = 0;
    if (std::sscanf(order, "%d %d", &parent, &signal) != 2) std::_Exit(1);
    unsetenv(kParentVariable.data());  // not for the programs that this one starts in turn
    prctl(PR_SET_PDEATHSIG, signal);
    // After the request, so that a parent that dies before it is seen here.
    if (getppid() != parent) std::_Exit(1);
}

}  // namespace palisk
