#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace palisk {

/// The game as an attacker on the same network sees it.
struct Target {
    int port;
    std::string roomCode;
    std::filesystem::path logFolder;  // read only to measure what an attack did to it
};

/// The attack's own results: a name and a value each, in the order shown.
using AttackFigures = std::vector<std::pair<std::string, std::string>>;

/// One way to harm the room, run on threads of its own. Every connection goes from and to loopback.
class Attack {
public:
    struct Sizes {
        double seconds = 10;     // of the measured spell
        int junkPlayers = 1000;  // registrations before the hello flood
    };

    virtual ~Attack() = default;

    virtual std::string Name() const = 0;
    virtual int Threads() const { return 1; }
    /// How long the measured spell lasts when `asked` is what the siege was given.
    virtual double SpellSeconds(double asked) const { return asked; }
    /// Runs once before the measured spell; stops early on a request. Throws when it cannot.
    virtual void Prepare(const Target& target, std::stop_token stop) {
        (void)target;
        (void)stop;
    }
    /// Runs on each of the threads at once, until a stop is requested.
    virtual void Run(const Target& target, int thread, std::stop_token stop) = 0;
    /// Called once every thread has ended; `seconds` is how long they ran.
    virtual AttackFigures Figures(double seconds) = 0;
    /// Whether the game held against what this attack is after beyond the phones; nothing when the phones tell it all.
    virtual std::optional<bool> Held() const { return std::nullopt; }

    /// Every attack of the siege, in order, with a quiet spell first.
    static std::vector<std::unique_ptr<Attack>> All(const Sizes& sizes);
};

}  // namespace palisk
