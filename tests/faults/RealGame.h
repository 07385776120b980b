// The game as a person starts it: build/palisk, headless, on a data folder of the case's, listening on loopback only
// or without phones, for the cases that break what it finds on the disk, or change it under the running game. What
// the big screen says shows on its terminal, a line a sentence; its log is the title folder's game.log.
//
//     RealGame game(DataFolder());
//     ASSERT_TRUE(game.WaitToSay("To join", kStartPatience)) << game.Said();
//
//     RealGame second(DataFolder(), {.frames = 1, .phones = false});
//     EXPECT_EQ(second.End(kStartPatience, false), 0) << second.Said();
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/Subprocess.h"

namespace palisk::test {

/// For the title menu to load on a busy machine, and for a start that hangs to fail rather than hang the test.
constexpr std::chrono::seconds kStartPatience{60};

struct GameStart {
    int frames = 60 * 600;  // 60 a second
    bool phones = true;     // false: --no-phones, with no web service to join
};

class RealGame {
public:
    /// Starts the sniper title on `dataFolder`. It dies with the thread that made it. Throws std::runtime_error when it
    /// cannot be started.
    explicit RealGame(const std::filesystem::path& dataFolder, GameStart start = {});
    ~RealGame();
    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    /// Reads its terminal until a line holds `piece`: false once it has ended, or the patience has run out, first.
    bool WaitToSay(std::string_view piece, std::chrono::milliseconds patience);
    /// Everything on its terminal so far.
    const std::string& Said() const { return said; }
    /// Where a phone joins, from the line that says so; 0 and empty until WaitToSay has read it.
    int Port() const;
    std::string RoomCode() const;

    /// Asks it to quit, as a person closing it does (or leaves it to its frames when `quit` is false), and waits for
    /// its end, reading what it says: its exit code, or nothing when it died by a signal or had to be killed after the
    /// patience.
    std::optional<int> End(std::chrono::milliseconds patience, bool quit = true);
    /// As a crash: at once, with no chance to finish anything.
    void Kill();
    /// Whether it still runs, without waiting; reads what it has said so far, all of it once it has ended.
    bool IsRunning();

private:
    /// Reads what is there, waiting up to `wait`; false at the end of its terminal. `nothing` is set when nothing came.
    bool ReadSome(std::chrono::milliseconds wait, bool* nothing = nullptr);
    /// What is left to read, without waiting.
    void Drain();

    std::optional<Subprocess> process;
    int terminal = -1;
    std::string said;
};

/// One start that runs a few frames and ends by itself.
struct ShortRun {
    std::optional<int> status;  // the exit code; nothing when it hung, and was killed after kStartPatience
    std::string said;           // on its terminal
};
ShortRun StartOnce(const std::filesystem::path& dataFolder);

/// The title's log of its latest run, in `dataFolder`.
std::string GameLog(const std::filesystem::path& dataFolder);

}  // namespace palisk::test
