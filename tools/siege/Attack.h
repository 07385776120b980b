#pragma once

#include <fmt/format.h>
#include <sys/types.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "phones/WireClient.h"

namespace palisk {

/// The game as an attacker on the same network sees it.
struct Target {
    int port;
    std::string roomCode;
    std::filesystem::path dataFolder;  // read only to measure what an attack did to it
    pid_t game;                        // read only for what the system counts of it
};

/// The attack's own results: a name and a value each, in the order shown.
using AttackFigures = std::vector<std::pair<std::string, std::string>>;

/// A figure's value, whole or to a tenth.
inline std::string Count(double value) { return fmt::format("{:.0f}", value); }
inline std::string Tenths(double value) { return fmt::format("{:.1f}", value); }
/// Milliseconds to a tenth; "none" for an endless one, such as a quantile that lost pings reach.
inline std::string Milliseconds(double value) { return std::isfinite(value) ? Tenths(value) : "none"; }

/// One way to harm the room, run on threads of its own. Every connection goes from and to loopback.
class Attack {
public:
    struct Sizes {
        double seconds = 10;     // of the measured spell
        int junkPlayers = 1000;  // registrations before the hello flood
        /// The short form: figures that depend on the machine's speed are shown but not judged.
        bool untimed = false;
    };

    virtual ~Attack() = default;

    virtual std::string Name() const = 0;
    virtual int Threads() const { return 1; }
    /// How long the measured spell lasts when `asked` is what the siege was given.
    virtual double SpellSeconds(double asked) const { return asked; }
    /// How many real browsers' page loads are among the probes, each a phone of its own: where the way that a browser
    /// asks matters.
    virtual int BrowserJoins() const { return 0; }
    /// Whether the short form judges the browser's seat, or only shows it: the short form must pass on the game as it
    /// is, under whose flood a page from an address of its own may get no seat within the probes' patience.
    virtual bool ShortFormJudgesPage() const { return true; }
    /// How many times a real browser's page, seated before the attack, reloads among the probes; it must be back in its
    /// seat after each.
    virtual int Reloads() const { return 0; }
    /// Whether the arrivals may take all of the probes' patience rather than the siege's bound for one: beyond what a
    /// home network has, what counts is that a phone gets in at all, and soon enough for a person to wait.
    virtual bool ArrivalsMayBeSlow() const { return false; }

    /// Which runs of the siege take the attack when no --only names it: every run, the full run alone (the short form
    /// leaves out what it cannot judge or what today's game does not yet hold), or none, for one that takes long.
    enum class Runs { Always, FullRunOnly, WhenNamed };
    virtual Runs WhenRun() const { return Runs::Always; }
    /// Runs once before the measured spell; stops early on a request. Throws when it cannot.
    virtual void Prepare(const Target& target, std::stop_token stop) {
        (void)target;
        (void)stop;
    }
    /// Runs on each of the threads at once, until a stop is requested.
    virtual void Run(const Target& target, int thread, std::stop_token stop) = 0;
    /// The attack's own probes, run once it is in full swing after the siege's own; the attack keeps running meanwhile.
    virtual void Probe(const Target& target) { (void)target; }
    /// Called once every thread has ended; `seconds` is how long they ran.
    virtual AttackFigures Figures(double seconds) = 0;
    /// Whether the game held against what this attack is after beyond the phones; nothing when the phones tell it all.
    virtual std::optional<bool> Held() const { return std::nullopt; }

    /// Every attack of the siege, in order, with a quiet spell first.
    static std::vector<std::unique_ptr<Attack>> All(const Sizes& sizes);
};

/// The attacks on the way in for a new player, spread over as many addresses as a busy network has.
void AddWayInAttacks(std::vector<std::unique_ptr<Attack>>& attacks, const Attack::Sizes& sizes);

/// Floods from every address of a home network at once, each address within its own budget, beside four seated phones.
void AddNetworkFloods(std::vector<std::unique_ptr<Attack>>& attacks, const Attack::Sizes& sizes);

/// Floods that call again as soon as they are answered or cut, from beyond what the game takes of strangers, from a
/// fresh address for every connection, and of readers that never read; the siege's join, rejoin, page and reload
/// probe under each.
void AddHostileFloods(std::vector<std::unique_ptr<Attack>>& attacks, const Attack::Sizes& sizes);

/// A storm of sockets that come back by token and get themselves dropped at once, in rounds, against the memory.
void AddSocketStorm(std::vector<std::unique_ptr<Attack>>& attacks, const Attack::Sizes& sizes);

/// The WireClient host number of 127.a.b.c.
constexpr int Host(int a, int b, int c) { return a << 16 | b << 8 | c; }

/// A socket from 127.x `host` to the game, with reads and writes that give up after `patience` and, when `upgrade`,
/// upgraded to a WebSocket; null when the game does not take the call or refuses the upgrade.
std::unique_ptr<WireClient> Open(const Target& target, int host, std::chrono::milliseconds patience,
                                 bool upgrade = true);

/// Says hello with the room code and reads until the game offers the name form; null when it does not.
std::unique_ptr<WireClient> OpenWithCode(const Target& target, int host, std::chrono::milliseconds patience);

/// Answers the game's pings and sends a ping of its own once in `interval`, as an idle page does, so that the socket is
/// neither silent nor deaf; false once the game has hung up.
bool KeepTalking(WireClient& socket, std::chrono::steady_clock::time_point& nextPing,
                 std::chrono::milliseconds interval);

/// All that the game has logged into `folder`, also into the files that a log rotates into.
long LogBytes(const std::filesystem::path& folder);

/// The game's resident memory now, in megabytes; 0 once it has gone.
double ResidentMegabytesOf(pid_t game);

/// What the system counts of the game: bytes it caused to be written to storage, and seconds of processor time.
struct GameUsage {
    long writtenBytes = 0;
    double cpuSeconds = 0;
    static GameUsage Of(pid_t game);
};

}  // namespace palisk
