// A program started in a process of its own that never outlives this one: it gets a signal when this process dies,
// and one that starts after this process has already gone exits at once. The way that the tests and the siege start
// programs: posix_spawn, which is safe in a process with threads, where a fork would copy locks that other threads
// hold, without the threads. (The cooker, one thread and no lasting children, forks its workers and spawns its tools.)
//
//     Subprocess browser({.arguments = {"node", "page-load.mjs"}, .descriptors = {{toBrowser, STDIN_FILENO}}});
//
// A program of our own that calls Subprocess::DieWithParent() first thing sets that up itself (`checksParent`). Any
// other program is started through `setpriv --pdeathsig` and a shell that checks its parent, which then exec the
// program in the same process, so that Id() is the program's. Either way the signal comes when the thread that
// started it ends, as the kernel counts a parent: start it from a thread that lives as long as it should.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace palisk {

class Subprocess {
public:
    struct Options {
        std::vector<std::string> arguments;    // the program, then its own; a name without a slash is looked up in PATH
        std::vector<std::string> environment;  // NAME=VALUE, in place of this process's own of that name
        std::vector<std::pair<int, int>> descriptors;  // {this process's, the number the child sees it under}
        int deathSignal = SIGKILL;                     // what it gets when this process dies
        bool checksParent = false;                     // it calls DieWithParent() itself
    };

    /// Starts it. Throws std::runtime_error when it cannot.
    explicit Subprocess(const Options& options);
    /// Kills it unless it has ended, and waits for its end.
    ~Subprocess();
    Subprocess(const Subprocess&) = delete;
    Subprocess& operator=(const Subprocess&) = delete;

    pid_t Id() const { return process; }
    bool IsRunning();
    void Signal(int signal) const;
    /// Waits up to `patience` for its end: the status that waitpid gives, or nothing while it still runs.
    std::optional<int> Wait(std::chrono::milliseconds patience);
    /// Waits for its end however long it takes: whether it exited with 0.
    bool EndedWell();
    /// Kills it at once and waits for its end.
    void Kill();

    /// For main in a program started with `checksParent`: from here on it dies by the death signal with the process
    /// that started it, and it exits with 1 at once when that one has gone already. Does nothing in a program that was
    /// not started so.
    static void DieWithParent();

private:
    pid_t process = 0;
    std::optional<int> status;  // once it has ended
};

}  // namespace palisk
