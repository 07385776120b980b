// A storm of short-lived sockets: the phones of a party gone mad, or a script, that come back by token and misbehave
// at once, over and over. What it tries is the game's memory, which must stay bounded and fall back once it is over.
#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "phones/SteadyPhone.h"
#include "phones/WireClient.h"
#include "service/transport/Connection.h"
#include "siege/Attack.h"

namespace palisk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

/// Four addresses with 48 sockets each, opened at once, each of which says hello with its address's token, so taking
/// the seat back when the room lets it, and then at once does something that gets it dropped; then all reopen. It comes
/// in three rounds with a rest after each, at whose end the game's resident memory is read.
class SocketStorm : public Attack {
public:
    static constexpr int kAddresses = 4, kPerAddress = 48, kRounds = 3;
    static constexpr double kRestSeconds = 3;
    static constexpr double kMostGrowthMB = 100;  // above the figure before the storm, at its peak
    static constexpr double kFallenBackMB = 30;   // above it at the end of each round's rest

    explicit SocketStorm(const Sizes& sizes)
        : stormSeconds(sizes.untimed ? sizes.seconds : std::max(sizes.seconds, 4 * kRestSeconds)) {}

    std::string Name() const override { return "socket storm"; }
    int Threads() const override { return kAddresses + 1; }  // and one that reads the game's memory
    /// The probes come a quarter into the spell: within the first round's storm, unless in the short form.
    double SpellSeconds(double) const override { return kRounds * (stormSeconds + kRestSeconds); }

    void Prepare(const Target& target, std::stop_token stop) override {
        for (int address = 0; address < kAddresses; ++address) {
            for (const auto giveUp = Clock::now() + 20s;
                 tokens[address].empty() && Clock::now() < giveUp && !stop.stop_requested();
                 std::this_thread::sleep_for(100ms)) {
                if (auto socket = Open(target, FirstHost() + address, 5s, false))
                    tokens[address] =
                        Arrive(*socket, {{"code", target.roomCode}}, fmt::format("Storm {}", address + 1)).token;
            }
            if (tokens[address].empty()) throw std::runtime_error("a storm's player was not seated");
        }
        before = peak = ResidentMegabytesOf(target.game);
        start = Clock::now();
    }

    void Run(const Target& target, int thread, std::stop_token stop) override {
        if (thread == kAddresses) return Watch(target, stop);
        const std::string hello = Packet("hello", {{"token", tokens[thread]}});
        for (int round = 0; round < kRounds && !stop.stop_requested(); ++round) {
            for (long offence = thread; Clock::now() < Calm(round) && !stop.stop_requested();) {
                std::vector<std::unique_ptr<WireClient>> sockets;
                for (int i = 0; i < kPerAddress; ++i)
                    if (auto socket = Open(target, FirstHost() + thread, 1s)) sockets.push_back(std::move(socket));
                for (auto& socket : sockets) {
                    if (socket->Send(hello)) Offend(*socket, offence++);
                    ++sessions;
                }
            }
            std::this_thread::sleep_until(RoundEnd(round));
        }
        while (!stop.stop_requested()) std::this_thread::sleep_for(10ms);
    }

    AttackFigures Figures(double) override {
        const std::scoped_lock lock(mutex);
        std::string rounds;
        for (const double megabytes : afterRounds)
            rounds += fmt::format("{}{:.0f}", rounds.empty() ? "" : " ", megabytes);
        return {{"sessions a second", Count(double(sessions) / (kRounds * stormSeconds))},
                {"RSS MB before", Count(before)},
                {"peak", Count(peak)},
                {"after each round", rounds.empty() ? "none" : rounds}};
    }

    /// Against the figure before the storm: bounded at the peak, and fallen back after every round.
    std::optional<bool> Held() const override {
        const std::scoped_lock lock(mutex);
        return peak <= before + kMostGrowthMB && std::ssize(afterRounds) == kRounds &&
               std::ranges::all_of(afterRounds, [&](double megabytes) { return megabytes <= before + kFallenBackMB; });
    }

private:
    static int FirstHost() { return Host(8, 0, 1); }

    Clock::time_point At(double seconds) const {
        return start + std::chrono::duration_cast<Clock::duration>(Seconds(seconds));
    }
    Clock::time_point Calm(int round) const { return At(round * (stormSeconds + kRestSeconds) + stormSeconds); }
    Clock::time_point RoundEnd(int round) const { return At((round + 1) * (stormSeconds + kRestSeconds)); }

    /// Each of the ways that a socket gets itself dropped, in turn.
    static void Offend(WireClient& socket, long offence) {
        switch (offence % 4) {
            case 0: socket.Send("\x03\xe8", WireClient::Opcode::Close); break;
            case 1: socket.Send("\xff\xfe\xfd"); break;
            case 2: socket.Send(std::string(200, 'p'), WireClient::Opcode::Ping); break;  // a control frame holds 125
            default: socket.Send(std::string(4096, 't')); break;                          // a text may hold 1024
        }
    }

    /// Keeps the peak, and reads the memory at the end of each round.
    void Watch(const Target& target, std::stop_token stop) {
        for (int round = 0; round < kRounds && !stop.stop_requested();) {
            std::this_thread::sleep_for(100ms);
            const double now = ResidentMegabytesOf(target.game);
            const std::scoped_lock lock(mutex);
            peak = std::max(peak, now);
            if (Clock::now() + 200ms < RoundEnd(round)) continue;  // just before the next round
            afterRounds.push_back(now);
            ++round;
        }
    }

    const double stormSeconds;
    std::array<std::string, kAddresses> tokens;
    Clock::time_point start = Clock::now();
    std::atomic<long> sessions = 0;
    mutable std::mutex mutex;
    double before = 0, peak = 0;      // MB
    std::vector<double> afterRounds;  // MB
};

}  // namespace

void AddSocketStorm(std::vector<std::unique_ptr<Attack>>& attacks, const Attack::Sizes& sizes) {
    attacks.push_back(std::make_unique<SocketStorm>(sizes));
}

}  // namespace palisk
