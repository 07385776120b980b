// A part of a case that runs in a process of its own, for a case that kills it. A fork of the test process would copy
// the locks that its other threads hold at that moment, but not the threads, and could wait on one for ever; so the
// child is this test binary started afresh, which runs only the named body.
//
//     [[noreturn]] void SaveUntilKilled(int reports) { ... }
//     [[maybe_unused]] const bool defined = DefineChild("SaveUntilKilled", SaveUntilKilled);
//
//     const ChildProcess game("SaveUntilKilled");
//     read(game.Reports(), ...);
//
// The body finds the case's scratch folder as ScratchFolder(), mounted as for a case, and keeps it across children,
// so that each start sees what the one before left on the disk. It dies with the test process.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Subprocess.h"

namespace palisk::test {

/// Writes what it has to tell to `reports`; the process ends when the body returns.
using ChildBody = void (*)(int reports);
/// From a static initialiser; true.
bool DefineChild(std::string_view name, ChildBody body);
/// For a body that tells what went wrong, or nothing: runs `check`, which adds to `wrong` each fault that it finds,
/// and writes all that it found to `reports`, with the exception that stopped it if one did.
void TellWhatWentWrong(int reports, const std::function<void(std::string& wrong)>& check);

class ChildProcess {
public:
    /// Starts it. Throws std::runtime_error when it cannot.
    explicit ChildProcess(std::string_view body);
    /// Kills it unless it has ended.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Id() const { return process->Id(); }
    /// The read end of the body's `reports`: at its end once the child has gone.
    int Reports() const { return reports; }
    /// Everything the body tells, once it has gone.
    std::string ReadReports();
    /// Kills it at once and waits for its end.
    void Kill();
    /// Waits for its end: whether the body returned and the process exited cleanly. A body that crashes, or that a
    /// sanitizer stops, may have told nothing, which must not read as nothing wrong.
    bool EndedWell();

private:
    std::optional<Subprocess> process;
    int reports = -1;
};

// For main. In a child's process, what it was started for; nothing in a test process.
struct ChildOrder {
    std::string body;
    std::filesystem::path folder;  // the case's scratch folder
};
std::optional<ChildOrder> OrderOfThisProcess();
/// Runs the body and gives the process's exit code.
int RunChildBody(const ChildOrder& order);

}  // namespace palisk::test
