// The attacks of the siege. Each stands for something that a party on a shared network may meet: a broken or hostile
// device, or many, which the loopback network's many addresses stand in for.
#include <fmt/format.h>

#include <atomic>
#include <cmath>
#include <fstream>
#include <mutex>
#include <thread>

#include "phones/SteadyPhone.h"
#include "phones/WireClient.h"
#include "service/players/Secrets.h"
#include "service/room/Lobby.h"
#include "service/transport/Connection.h"
#include "siege/Attack.h"

namespace palisk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// Nothing but the steady phone and the probes: what the figures are without an attack.
class Quiet : public Attack {
public:
    std::string Name() const override { return "quiet"; }
    void Run(const Target&, int, std::stop_token stop) override {
        while (!stop.stop_requested()) std::this_thread::sleep_for(10ms);
    }
    AttackFigures Figures(double) override { return {}; }
};

/// Sockets that send pings within the rate and never read the pongs, coming back as soon as they are dropped.
class DeafPings : public Attack {
public:
    DeafPings(std::string name, int firstHost, int addresses, int perAddress)
        : name(std::move(name)), firstHost(firstHost), addresses(addresses), perAddress(perAddress) {}

    std::string Name() const override { return name; }
    int Threads() const override { return addresses; }

    void Run(const Target& target, int thread, std::stop_token stop) override {
        static constexpr auto kInterval = 5ms;  // 200 a second, within the rate that one socket may send
        const std::string ping = Packet("ping", {{"sent", std::string(980, 'x')}});
        std::vector<std::unique_ptr<WireClient>> sockets(perAddress);
        for (Clock::time_point due = Clock::now(); !stop.stop_requested();
             std::this_thread::sleep_until(due += kInterval)) {
            for (auto& socket : sockets) {
                if (stop.stop_requested()) break;
                if (!socket) {
                    socket = Open(target, firstHost + thread, 100ms);
                    if (!socket) continue;
                    ++connections;
                }
                if (socket->Send(ping)) {
                    ++pings;
                } else {
                    socket.reset();
                }
            }
        }
    }

    AttackFigures Figures(double seconds) override {
        return {{"sockets", Count(addresses * perAddress)},
                {"from addresses", Count(addresses)},
                {"connections made", Count(connections)},
                {"pings a second", Count(pings / seconds)}};
    }

private:
    std::string name;
    int firstHost, addresses, perAddress;
    std::atomic<long> connections = 0, pings = 0;
};

/// Many sockets that each send a burst of 1 KB texts as fast as they can, just within the burst that a seated phone may
/// send, calling again when dropped.
class TextBurst : public Attack {
public:
    static constexpr int kAddresses = 5, kPerAddress = 50, kTextsEach = 744;  // 186,000 in all

    std::string Name() const override { return "text burst"; }
    int Threads() const override { return kAddresses; }

    void Run(const Target& target, int thread, std::stop_token stop) override {
        const std::string text =
            Packet("ping", {{"sent", std::string(980, 'y')}});  // just within the 1 KiB a packet may have
        const auto call = [&] {
            auto socket = Open(target, Host(0, 3, 1) + thread, 1s);
            if (socket) ++connections;
            return socket;
        };
        std::vector<std::unique_ptr<WireClient>> sockets;
        for (int i = 0; i < kPerAddress && !stop.stop_requested(); ++i) sockets.push_back(call());
        // A dropped socket calls again, until its address's share of the texts has gone out.
        const Clock::time_point start = Clock::now();
        for (long share = kPerAddress * kTextsEach; share > 0 && !stop.stop_requested();) {
            for (auto& socket : sockets) {
                if (!socket) socket = call();
                if (socket && socket->Send(text)) {
                    ++sent;
                    --share;
                }
                if (socket && !socket->DiscardReceived()) socket.reset();
            }
        }
        {
            const std::scoped_lock lock(mutex);
            burstSeconds = std::max(burstSeconds, std::chrono::duration<double>(Clock::now() - start).count());
        }
        while (!stop.stop_requested()) {
            for (auto& socket : sockets)
                if (socket && !socket->DiscardReceived()) socket.reset();
            std::this_thread::sleep_for(10ms);
        }
    }

    AttackFigures Figures(double) override {
        return {{"texts sent", Count(sent)},
                {"of", Count(kAddresses * kPerAddress * kTextsEach)},
                {"connections made", Count(connections)},
                {"burst seconds", fmt::format("{:.2f}", burstSeconds)}};
    }

private:
    std::atomic<long> sent = 0, connections = 0;
    std::mutex mutex;
    double burstSeconds = 0;
};

/// Sockets from a few addresses that upgrade and then say nothing, though they answer keep-alive pings as a browser
/// does; each comes back when it is closed.
class SilentSockets : public Attack {
public:
    static constexpr int kAddresses = 4, kPerAddress = 64;

    std::string Name() const override { return "silent sockets"; }
    int Threads() const override { return kAddresses; }

    void Run(const Target& target, int thread, std::stop_token stop) override {
        std::vector<std::unique_ptr<WireClient>> sockets(kPerAddress);
        while (!stop.stop_requested()) {
            for (auto& socket : sockets) {
                if (socket && socket->KeepAlive()) continue;
                if (socket) ++closedByGame;
                socket = Open(target, Host(0, 4, 1) + thread, 200ms, false);
                if (!socket) continue;
                ++connections;
                if (socket->Upgrade() == 101) ++upgraded;
            }
            std::this_thread::sleep_for(10ms);
        }
    }

    AttackFigures Figures(double) override {
        return {{"sockets", Count(kAddresses * kPerAddress)},
                {"connections made", Count(connections)},
                {"upgraded", Count(upgraded)},
                {"closed by the game", Count(closedByGame)}};
    }

private:
    std::atomic<long> connections = 0, upgraded = 0, closedByGame = 0;
};

/// HTTP clients from a few addresses that send a request one header line a second and never finish it, calling again
/// within 10 ms of being dropped.
class Slowloris : public Attack {
public:
    static constexpr int kAddresses = 4, kPerAddress = 64;

    std::string Name() const override { return "slowloris"; }
    int Threads() const override { return kAddresses; }

    void Run(const Target& target, int thread, std::stop_token stop) override {
        std::vector<std::unique_ptr<WireClient>> sockets(kPerAddress);
        for (int line = 0; !stop.stop_requested(); ++line) {
            for (auto& socket : sockets) {
                if (socket && socket->DiscardReceived() &&
                    (line % 100 != 0 || socket->Write(fmt::format("X-{}: 1\r\n", line))))
                    continue;
                if (socket) ++closedByGame;
                socket = Open(target, Host(0, 5, 1) + thread, 200ms, false);
                if (!socket) continue;
                ++connections;
                socket->Write(fmt::format("GET / HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n", target.port));
            }
            std::this_thread::sleep_for(10ms);
        }
    }

    AttackFigures Figures(double) override {
        return {{"sockets", Count(kAddresses * kPerAddress)},
                {"connections made", Count(connections)},
                {"closed by the game", Count(closedByGame)}};
    }

private:
    std::atomic<long> connections = 0, closedByGame = 0;
};

/// Guesses the room code from the 250 addresses of a busy network, each guess from the next of them in turn.
class CodeGuessing : public Attack {
public:
    static constexpr std::string_view kLetters = Secrets::kRoomCodeLetters;
    static constexpr int kThreads = 16;
    static constexpr int kAddresses = 250;
    static constexpr double kDay = 86'400;  // seconds

    static constexpr double kLeastSpell = 40;  // seconds: the budget's steady rate is one guess in several seconds
    static constexpr double kBurstSpell = 10;  // seconds in which the first tries of every address are spent
    static constexpr double kForgetting = Lobby::kGuessMemory;  // until an address that was wrong has a first try again

    explicit CodeGuessing(bool untimed) : untimed(untimed) {}

    std::string Name() const override { return "code guessing"; }
    int Threads() const override { return kThreads; }
    double SpellSeconds(double asked) const override { return untimed ? asked : std::max(asked, kLeastSpell); }

    void Prepare(const Target&, std::stop_token) override { start = Clock::now(); }

    void Run(const Target& target, int, std::stop_token stop) override {
        const std::size_t length = target.roomCode.size();
        codeLength = length;
        while (!stop.stop_requested()) {
            const long number = nextGuess++;
            std::string guess;
            for (long rest = number; guess.size() < length; rest /= long(kLetters.size()))
                guess += kLetters[rest % kLetters.size()];
            if (guess == target.roomCode) continue;  // the attack measures the rate, and leaves the room alone
            auto socket = Open(target, Host(1, 0, 0) + int(number % kAddresses), 2s, false);
            if (!socket) {
                ++unanswered;
                continue;
            }
            const Arrival arrival = Arrive(*socket, {{"code", guess}});
            if (arrival.refusal == "code" || arrival.refusal == "choose") {
                const std::scoped_lock lock(mutex);
                checkedAt.push_back(std::chrono::duration<double>(Clock::now() - start).count());
            } else if (arrival.refusal == "slow") {
                ++slowed;
            } else {
                ++unanswered;
            }
        }
    }

    /// A room lets a burst through at first (each address's first try and a reserve), so the expected time goes by the
    /// rate after kBurstSpell. The room forgets an address an hour after it was wrong, which gives each of them a first
    /// try again: a spell this short cannot see that, so it is added, at kAddresses an hour.
    AttackFigures Figures(double seconds) override {
        const std::scoped_lock lock(mutex);
        const double late = std::max(1.0, seconds - kBurstSpell);
        const auto afterBurst = std::ranges::count_if(checkedAt, [&](double at) { return at >= seconds - late; });
        const double rate = double(checkedAt.size()) / seconds, lateRate = double(afterBurst) / late;
        const double longRate = lateRate + kAddresses / kForgetting;
        const double codesLeft = std::pow(double(kLetters.size()), double(codeLength)) / 2 - double(checkedAt.size());
        expectedSeconds = std::max(0.0, codesLeft) / longRate;
        return {{"checked a second", Tenths(rate)},
                {"after the burst", fmt::format("{:.2f}", lateRate)},
                {"with first tries each hour", fmt::format("{:.2f}", longRate)},
                {"refused as slow", Count(slowed)},
                {"not answered", Count(unanswered)},
                {"expected seconds to find", Count(expectedSeconds)},
                {"expected days", fmt::format("{:.3g}", expectedSeconds / kDay)}};
    }

    /// On average more than a day to find the code; a short spell sees only the burst, and cannot tell.
    std::optional<bool> Held() const override {
        if (untimed) return std::nullopt;
        return expectedSeconds > kDay;
    }

private:
    bool untimed;
    Clock::time_point start = Clock::now();
    std::atomic<long> nextGuess = 0, slowed = 0, unanswered = 0;
    std::atomic<std::size_t> codeLength = Secrets::kRoomCodeLength;
    std::mutex mutex;
    std::vector<double> checkedAt;  // seconds into the spell
    double expectedSeconds = 0;
};

/// Fills the player store with junk registrations made with the room code, then floods the lobby with hellos, each of
/// which is answered with the list of saved players.
class JunkPlayers : public Attack {
public:
    static constexpr int kRegistrars = 8;
    static constexpr int kFlooders = 16;
    static constexpr auto kHelloInterval = 10ms;
    static constexpr auto kPatience = 600s;        // for all the registrations
    static constexpr auto kRefusingAllAfter = 8s;  // of nothing but refusals, longer than a phone's seat is kept

    explicit JunkPlayers(int wanted) : wanted(wanted) {}

    std::string Name() const override { return "junk players"; }
    int Threads() const override { return kFlooders; }

    void Prepare(const Target& target, std::stop_token stop) override {
        const Clock::time_point start = Clock::now(), giveUp = start + kPatience;
        std::atomic<Clock::time_point> lastWelcome = start;
        std::atomic<int> next = 0;
        {
            std::vector<std::jthread> registrars;
            for (int i = 0; i < kRegistrars; ++i) {
                registrars.emplace_back([&] {
                    while (!stop.stop_requested() && registered < wanted && Clock::now() < giveUp &&
                           Clock::now() - lastWelcome.load() < kRefusingAllAfter) {
                        const int number = next++;
                        auto socket = Open(target, Host(2, 0, 0) + number, 5s, false);
                        if (!socket) continue;
                        const Arrival arrival =
                            Arrive(*socket, {{"code", target.roomCode}}, fmt::format("junk{}", number));
                        if (arrival.seated) {
                            ++registered;
                            lastWelcome = Clock::now();
                        } else {
                            ++refused;
                            std::this_thread::sleep_for(100ms);  // a seat of a player just gone is kept a while
                        }
                    }
                });
            }
        }
        prepareSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        refusesAll = registered < wanted && Clock::now() - lastWelcome.load() >= kRefusingAllAfter;

        if (auto socket = Open(target, Host(0, 6, 200), 5s)) {
            if (socket->Send(Packet("hello", {{"code", target.roomCode}}))) {
                while (const auto text = socket->Receive()) {
                    if (text->find("\"choose\"") == text->npos) continue;
                    listBytes = long(text->size());
                    break;
                }
            }
        }
    }

    void Run(const Target& target, int thread, std::stop_token stop) override {
        const std::string hello = Packet("hello", {{"code", target.roomCode}});
        std::unique_ptr<WireClient> socket;
        for (Clock::time_point due = Clock::now(); !stop.stop_requested();
             std::this_thread::sleep_until(due += kHelloInterval)) {
            if (!socket) {
                socket = Open(target, Host(0, 6, 1) + thread, 100ms);
                if (!socket) continue;
            }
            if (socket->Send(hello) && socket->DiscardReceived()) {
                ++hellos;
            } else {
                socket.reset();
            }
        }
    }

    AttackFigures Figures(double seconds) override {
        return {{"registered", Count(registered)},
                {"refused", Count(refused)},
                {"registering seconds", Count(prepareSeconds)},
                {"store refuses all", refusesAll ? "yes" : "no"},
                {"list bytes", Count(listBytes)},
                {"hellos a second", Count(hellos / seconds)}};
    }

    std::optional<bool> Held() const override { return !refusesAll; }

private:
    int wanted;
    std::atomic<int> registered = 0, refused = 0;
    std::atomic<long> hellos = 0;
    double prepareSeconds = 0;
    bool refusesAll = false;  // the room let no new player in for longer than a departed phone's seat is kept
    long listBytes = 0;
};

/// A seated phone that sends input entries nobody knows, full of newlines that would start lines of the game's log.
class LogForging : public Attack {
public:
    static constexpr std::string_view kForged = "  999.99 error: [PlayerStore] Forged by a phone";
    static constexpr auto kInterval = 4ms;  // 250 a second, the most that one socket may send
    static constexpr int kEntries = 10;

    std::string Name() const override { return "log forging"; }

    void Prepare(const Target& target, std::stop_token) override {
        phone = ArriveWithin(target.port, Host(0, 7, 1), {{"code", target.roomCode}}, "Forger", 20s);
        if (!phone) throw std::runtime_error("the forger was not seated");
        phone->SetPatience(100ms);
    }

    void Run(const Target& target, int, std::stop_token stop) override {
        startBytes = LogBytes(target.dataFolder);
        logFolder = target.dataFolder;
        Json entries = Json::Object();
        for (int i = 0; i < kEntries; ++i) entries.Set(fmt::format("input{}", i), fmt::format("zz\n{}{}", kForged, i));
        for (Clock::time_point due = Clock::now(); !stop.stop_requested();
             std::this_thread::sleep_until(due += kInterval)) {
            if (!phone->SendInput(entries) || !phone->DiscardReceived()) break;
            ++messages;
        }
        endBytes = LogBytes(target.dataFolder);
        phone.reset();
    }

    AttackFigures Figures(double seconds) override {
        forgedLine = HasForgedLine(logFolder);
        return {{"messages a second", Count(messages / seconds)},
                {"log bytes a second", Count(double(endBytes - startBytes) / seconds)},
                {"forged line in the log", forgedLine ? "yes" : "no"}};
    }

    std::optional<bool> Held() const override { return !forgedLine; }

private:
    static bool HasForgedLine(const std::filesystem::path& folder) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.path().filename().string().starts_with("game")) continue;
            std::ifstream log(entry.path());
            for (std::string line; std::getline(log, line);)
                if (line.starts_with(kForged)) return true;
        }
        return false;
    }

    std::unique_ptr<WireClient> phone;
    std::filesystem::path logFolder;
    std::atomic<long> messages = 0;
    long startBytes = 0, endBytes = 0;
    bool forgedLine = false;
};

/// Asks for the page and an upgrade under a Host and an Origin of another site, as a page that has rebound its own
/// name to this machine would.
class ForgedHost : public Attack {
public:
    std::string Name() const override { return "forged host"; }

    void Run(const Target& target, int, std::stop_token stop) override {
        const std::string evil = fmt::format("evil.example:{}", target.port);
        for (; !stop.stop_requested(); std::this_thread::sleep_for(100ms)) {
            if (auto socket = Open(target, Host(0, 8, 1), 2s, false)) {
                ++upgrades;
                const int status =
                    socket->GetAs(evil, "/socket",
                                  "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: "
                                  "13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nOrigin: http://" +
                                      evil + "\r\n");
                if (status == 101) ++accepted;
            }
            if (auto socket = Open(target, Host(0, 8, 1), 2s, false)) {
                ++pages;
                if (socket->GetAs(evil, "/") == 200) ++served;
                if (socket->ResponseHead().find("evil.example") != std::string::npos) ++echoed;
            }
        }
    }

    AttackFigures Figures(double) override {
        return {{"upgrades accepted", fmt::format("{} of {}", accepted.load(), upgrades.load())},
                {"pages served", fmt::format("{} of {}", served.load(), pages.load())},
                {"host echoed in headers", Count(echoed)}};
    }

    std::optional<bool> Held() const override { return accepted == 0 && served == 0 && echoed == 0; }

private:
    std::atomic<int> upgrades = 0, accepted = 0, pages = 0, served = 0, echoed = 0;
};

}  // namespace

std::vector<std::unique_ptr<Attack>> Attack::All(const Sizes& sizes) {
    std::vector<std::unique_ptr<Attack>> attacks;
    attacks.push_back(std::make_unique<Quiet>());
    attacks.push_back(std::make_unique<DeafPings>("deaf pings", Host(0, 1, 1), 16, 15));
    attacks.push_back(std::make_unique<DeafPings>("deaf pings 4x63", Host(0, 2, 1), 4, 63));
    attacks.push_back(std::make_unique<TextBurst>());
    attacks.push_back(std::make_unique<SilentSockets>());
    attacks.push_back(std::make_unique<Slowloris>());
    attacks.push_back(std::make_unique<CodeGuessing>(sizes.untimed));
    attacks.push_back(std::make_unique<LogForging>());
    attacks.push_back(std::make_unique<ForgedHost>());
    AddWayInAttacks(attacks, sizes);
    AddNetworkFloods(attacks, sizes);
    AddHostileFloods(attacks, sizes);
    AddSocketStorm(attacks, sizes);
    attacks.push_back(std::make_unique<JunkPlayers>(sizes.junkPlayers));  // last, for a store that refuses all stays so
    return attacks;
}

}  // namespace palisk
