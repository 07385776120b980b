#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/Subprocess.h"

namespace palisk {

/// The real game, headless, in a data folder of its own and listening on loopback only. It is told to stop after a
/// number of frames, and it dies with this process, so it never outlives a siege that fails or is killed.
class GameProcess {
public:
    struct Options {
        std::filesystem::path executable;
        std::string title = "kart";
        int port = 0;  // 0 lets the game take any free one, which it then says
        std::chrono::seconds lifetime{600};
    };

    /// Throws std::runtime_error when the game does not start, or does not say where phones join.
    explicit GameProcess(const Options& options);
    GameProcess(const GameProcess&) = delete;
    ~GameProcess();

    int Port() const { return port; }
    const std::string& RoomCode() const { return roomCode; }
    /// The secret that a scanned join code carries beside the room code; empty when the game shows none.
    const std::string& Key() const { return key; }
    /// The title's own folder: its log and its players.
    std::filesystem::path DataFolder() const { return dataFolder / title; }
    pid_t Id() const { return child->Id(); }
    bool IsRunning() const;
    /// The resident memory now, in megabytes; 0 once the game has gone.
    double ResidentMegabytes() const;

private:
    void ReadJoinLine(std::chrono::seconds patience);

    std::string title;
    std::filesystem::path dataFolder;
    int port = 0;
    std::string roomCode;
    std::string key;
    mutable std::optional<Subprocess> child;  // asking whether it runs reaps it once it has ended
    int output = -1;                          // the game's terminal
    std::jthread drain;
};

}  // namespace palisk
