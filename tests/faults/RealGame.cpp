/*
 * Runs the game as a child process with its output and errors joined in one pipe, and gathers what
 * it says in `said`. Every read goes through ReadSome, which also notices the end of the pipe;
 * waiting, ending and killing are built on it. Port and RoomCode only search the text gathered so
 * far, so WaitToSay has to have read the join line first.
 */
#include "faults/RealGame.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <vector>

namespace palisk::test {
namespace {

using Clock = std::chrono::steady_clock;
constexpr std::string_view kJoinLine = "To join, open http://";
constexpr int kShortRun = 30;  // frames

std::chrono::milliseconds Left(Clock::time_point until) {
    // Never below zero, as poll takes a negative time to mean waiting without end.
    return std::max(std::chrono::milliseconds(0),
                    std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()));
}

}  // namespace

RealGame::RealGame(const std::filesystem::path& dataFolder, GameStart start) {
    // The game is looked for beside the running test program, whatever the working folder is.
    const std::filesystem::path game = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "palisk";
    std::vector<std::string> arguments = {game.string(),       "--headless", "--data-dir",
                                          dataFolder.string(), "--frames",   std::to_string(start.frames)};
    if (start.phones) {
        // Port 0 lets the system pick a free one, so games running side by side do not clash;
        // Port() reads from the terminal which it was.
        arguments.insert(arguments.end(), {"--bind", "127.0.0.1", "--port", "0"});
    } else {
        arguments.push_back("--no-phones");
    }
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    try {
        process.emplace(Subprocess::Options{
            .arguments = arguments,
            .descriptors = {{ends[1], STDOUT_FILENO}, {ends[1], STDERR_FILENO}},
        });
    } catch (...) {
        close(ends[0]);
        close(ends[1]);
        throw;
    }
    // While this copy of the writing end stayed open, the pipe would never report its end, even
    // with the game gone.
    close(ends[1]);
    terminal = ends[0];
}

RealGame::~RealGame() {
    if (terminal >= 0) close(terminal);
}

bool RealGame::ReadSome(std::chrono::milliseconds wait, bool* nothing) {
    if (terminal < 0) return false;
    pollfd waiting{terminal, POLLIN, 0};
    if (poll(&waiting, 1, int(wait.count())) <= 0) {
        if (nothing) *nothing = true;
        // True means that the terminal is still open, not that something was read; `nothing` tells
        // the two apart.
        return true;
    }
    char bytes[4096];
    const ssize_t count = read(terminal, bytes, sizeof bytes);
    if (count > 0) {
        said.append(bytes, std::size_t(count));
        return true;
    }
    close(terminal);
    terminal = -1;
    return false;
}

bool RealGame::WaitToSay(std::string_view piece, std::chrono::milliseconds patience) {
    const Clock::time_point giveUp = Clock::now() + patience;
    for (;;) {
        // Whole lines only, as a line is written at once.
        const std::size_t found = said.find(piece);
        if (found != said.npos && said.find('\n', found) != said.npos) return true;
        if (Clock::now() >= giveUp || !ReadSome(Left(giveUp))) return false;
    }
}

int RealGame::Port() const {
    const std::size_t start = said.find(kJoinLine);
    if (start == said.npos) return 0;
    const std::size_t colon = said.find(':', start + kJoinLine.size());
    return colon == said.npos ? 0 : std::atoi(said.c_str() + colon + 1);
}

std::string RealGame::RoomCode() const {
    const std::size_t start = said.find(kJoinLine);
    if (start == said.npos) return {};
    const std::size_t slash = said.find('/', start + kJoinLine.size());
    const std::size_t end = said.find_first_of(" #\n", slash);
    // For host:8080/ABCD followed by a space, this takes the four characters between the slash and
    // the space. A line that is not complete gives an empty code.
    return slash == said.npos || end == said.npos ? "" : said.substr(slash + 1, end - slash - 1);
}

std::optional<int> RealGame::End(std::chrono::milliseconds patience, bool quit) {
    if (quit) process->Signal(SIGTERM);
    const Clock::time_point giveUp = Clock::now() + patience;
    // Reading goes on during the wait, as a game that fills the pipe would block on its next line
    // and never end.
    while (Clock::now() < giveUp && ReadSome(Left(giveUp))) {
    }
    // Gets only what is left of the same patience, so reading and waiting together keep to one
    // limit.
    const std::optional<int> status = process->Wait(Left(giveUp));
    if (!status) {
        Kill();
        return std::nullopt;
    }
    Drain();
    return WIFEXITED(*status) ? std::optional(WEXITSTATUS(*status)) : std::nullopt;
}

void RealGame::Kill() {
    process->Kill();
    Drain();
}

bool RealGame::IsRunning() {
    // Asked first, so that everything an ended game said is in the pipe by the time it is read.
    const bool running = process->IsRunning();
    Drain();
    return running;
}

void RealGame::Drain() {
    // Needs `nothing` to stop, as ReadSome also returns true when a game that still runs has no
    // more to say.
    for (bool nothing = false; !nothing && ReadSome(std::chrono::milliseconds(0), &nothing);) {
    }
}

ShortRun StartOnce(const std::filesystem::path& dataFolder) {
    RealGame game(dataFolder, {.frames = kShortRun});
    // Sends no signal: the game is to end by itself after its 30 frames, half a second of play at
    // 60 a second.
    const std::optional<int> status = game.End(kStartPatience, false);
    return {status, game.Said()};
}

std::string GameLog(const std::filesystem::path& dataFolder) {
    // A log that is not there gives an empty string, so a case that looks for a sentence in it
    // fails there.
    std::ifstream log(dataFolder / "sniper" / "game.log");
    return {std::istreambuf_iterator<char>(log), {}};
}

}  // namespace palisk::test
