/*
 * Runs a named function in a fresh process of the same binary and carries what it tells back
 * through a pipe. DefineChild fills a table by name; the ChildProcess constructor starts the
 * binary with the name and the scratch folder in its environment, where OrderOfThisProcess reads
 * them and RunChildBody looks the body up.
 */
#include "harness/ChildProcess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "harness/Harness.h"

namespace palisk::test {
namespace {

constexpr int kReportsInChild = 3;  // the first descriptor after the standard three
constexpr const char* kBodyVariable = "PALISK_TEST_CHILD";
constexpr const char* kFolderVariable = "PALISK_TEST_FOLDER";

std::string Setting(const char* variable, const std::string& value) { return std::string(variable) + "=" + value; }

// A local static exists from its first use, so DefineChild may run from static initialisers in any
// order.
std::map<std::string, ChildBody, std::less<>>& Bodies() {
    static std::map<std::string, ChildBody, std::less<>> bodies;
    return bodies;
}

}  // namespace

bool DefineChild(std::string_view name, ChildBody body) {
    Bodies().emplace(name, body);
    return true;
}

void TellWhatWentWrong(int reports, const std::function<void(std::string& wrong)>& check) {
    std::string wrong;
    try {
        check(wrong);
    } catch (const std::exception& error) {
        wrong += error.what();
    }
    // A report cut short must not pass for a good one; the exit code 1 tells the parent.
    if (write(reports, wrong.data(), wrong.size()) != ssize_t(wrong.size())) std::_Exit(1);
}

std::optional<ChildOrder> OrderOfThisProcess() {
    const char* body = std::getenv(kBodyVariable);
    const char* folder = std::getenv(kFolderVariable);
    if (!body || !folder) return std::nullopt;
    return ChildOrder{body, folder};
}

int RunChildBody(const ChildOrder& order) {
    // A test process that dies without killing its child takes the child with it.
    Subprocess::DieWithParent();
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
    // Close-on-exec keeps both ends out of other programs started meanwhile: a stray copy of the
    // write end would hold off the reader's end of file.
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    try {
        process.emplace(Subprocess::Options{
            .arguments = {"/proc/self/exe"},
            .environment = {Setting(kBodyVariable, std::string(body)),
                            Setting(kFolderVariable, ScratchFolder().string())},
            .descriptors = {{ends[1], kReportsInChild}},
            .checksParent = true,
        });
    } catch (...) {
        // The destructor does not run for a constructor that throws, so both ends are closed here.
        close(ends[0]);
        close(ends[1]);
        throw;
    }
    // ReadReports would wait for ever if this process still held a write end.
    close(ends[1]);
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

bool ChildProcess::EndedWell() { return process->EndedWell(); }

void ChildProcess::Kill() { process->Kill(); }

}  // namespace palisk::test
