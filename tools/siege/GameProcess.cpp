#include "siege/GameProcess.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <stdexcept>

namespace palisk {
namespace {

using namespace std::chrono_literals;
constexpr auto kStartPatience = 60s;  // loading the title menu on a busy machine
constexpr auto kStopPatience = 10s;   // for the game to finish its writes before it is killed
constexpr std::string_view kJoinLine = "To join, open http://";

}  // namespace

GameProcess::GameProcess(const Options& options) : title(options.title) {
    std::string folder = (std::filesystem::temp_directory_path() / "palisk-siege-XXXXXX").string();
    if (!mkdtemp(folder.data())) throw std::runtime_error("cannot make a data folder");
    dataFolder = folder;

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    const std::vector<std::string> arguments = {options.executable.string(),
                                                "--headless",
                                                "--title",
                                                title,
                                                "--data-dir",
                                                dataFolder.string(),
                                                "--bind",
                                                "127.0.0.1",
                                                "--port",
                                                std::to_string(options.port),
                                                "--frames",
                                                std::to_string(options.lifetime.count() * 60)};
    try {
        // A stopped siege asks the game to end as its own destructor does, so that its writes are finished.
        child.emplace(Subprocess::Options{.arguments = arguments,
                                          .descriptors = {{pipeEnds[1], STDOUT_FILENO}, {pipeEnds[1], STDERR_FILENO}},
                                          .deathSignal = SIGTERM});
    } catch (...) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        std::filesystem::remove_all(dataFolder);
        throw;
    }
    close(pipeEnds[1]);
    output = pipeEnds[0];
    try {
        ReadJoinLine(kStartPatience);
    } catch (...) {
        child.reset();
        close(output);
        std::filesystem::remove_all(dataFolder);
        throw;
    }
    // The game must never block on a full terminal; what it says later is not needed.
    drain = std::jthread([descriptor = output] {
        char bytes[4096];
        while (read(descriptor, bytes, sizeof bytes) > 0) {
        }
    });
}

GameProcess::~GameProcess() {
    child->Signal(SIGTERM);
    if (!child->Wait(kStopPatience)) child->Kill();
    drain.join();  // the pipe ends with the game
    close(output);
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

bool GameProcess::IsRunning() const { return child->IsRunning(); }

double GameProcess::ResidentMegabytes() const {
    std::ifstream status(fmt::format("/proc/{}/status", child->Id()));
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

void GameProcess::ReadJoinLine(std::chrono::seconds patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    std::string said;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
        pollfd waiting{output, POLLIN, 0};
        if (left.count() <= 0 || poll(&waiting, 1, int(left.count())) <= 0)
            throw std::runtime_error("the game did not say where phones join: " + said);
        char bytes[4096];
        const ssize_t count = read(output, bytes, sizeof bytes);
        if (count <= 0) throw std::runtime_error("the game ended before phones could join: " + said);
        said.append(bytes, count);
        const std::size_t start = said.find(kJoinLine);
        if (start == said.npos) continue;
        const std::size_t end = said.find_first_of(" \n", start + kJoinLine.size());
        if (end == said.npos) continue;
        // ADDRESS:PORT/CODE, and #KEY where the game shows the scanned form; the port is the one that the game took
        const std::string address = said.substr(start + kJoinLine.size(), end - start - kJoinLine.size());
        const std::size_t colon = address.rfind(':'), slash = address.find('/'), hash = address.find('#');
        if (slash == address.npos || colon == address.npos || colon > slash)
            throw std::runtime_error("no port and room code in " + address);
        port = std::stoi(address.substr(colon + 1, slash - colon - 1));
        roomCode = address.substr(slash + 1, hash == address.npos ? address.npos : hash - slash - 1);
        if (hash != address.npos) key = address.substr(hash + 1);
        return;
    }
}

}  // namespace palisk
