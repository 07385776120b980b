// The attacks on the way in for a new player. A busy network has some 250 devices, so an attack that the game holds
// when it comes from a few addresses is tried again spread over many, each address with no more than a phone holds.
#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>

#include "phones/SteadyPhone.h"
#include "service/players/Secrets.h"
#include "service/transport/Connection.h"
#include "service/transport/WebServer.h"
#include "siege/Attack.h"

namespace palisk {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr auto kTick = 10ms;           // between rounds of an attacker's sockets: one cut is back this soon
constexpr auto kPagePing = 1000ms;     // as often as the page pings
const WebServer::Limits kLimits = {};  // the game's own

/// The refusals that the game gave, by reason, as "full 12, slow 3".
class Refusals {
public:
    void Add(const std::string& reason) {
        const std::scoped_lock lock(mutex);
        ++counts[reason.empty() ? "none" : reason];
    }
    std::string Text() {
        const std::scoped_lock lock(mutex);
        std::string text;
        for (const auto& [reason, count] : counts)
            text += fmt::format("{}{} {}", text.empty() ? "" : " ", reason, count);
        return text.empty() ? "none" : text;
    }

private:
    std::mutex mutex;
    std::map<std::string, int> counts;
};

/// HTTP clients that each send a request line and then one byte a second, never ending the request, and call again
/// as soon as they are cut: the least progress that a connection can make while still making some.
class SlowRequests : public Attack {
public:
    static constexpr int kMostThreads = 16;

    SlowRequests(std::string name, int firstHost, int addresses, int perAddress)
        : name(std::move(name)), firstHost(firstHost), addresses(addresses), perAddress(perAddress) {}

    std::string Name() const override { return name; }
    int Threads() const override { return std::min(addresses, kMostThreads); }
    int BrowserJoins() const override { return 1; }

    void Run(const Target& target, int thread, std::stop_token stop) override {
        struct Slot {
            int host;
            std::unique_ptr<WireClient> socket;
            Clock::time_point nextByte;
        };
        std::vector<Slot> slots;
        for (int address = thread; address < addresses; address += Threads())
            for (int i = 0; i < perAddress; ++i) slots.push_back({firstHost + address, nullptr, {}});
        while (!stop.stop_requested()) {
            const Clock::time_point now = Clock::now();
            for (Slot& slot : slots) {
                if (stop.stop_requested()) break;
                if (slot.socket && slot.socket->DiscardReceived() && (now < slot.nextByte || slot.socket->Write("a"))) {
                    if (now >= slot.nextByte) slot.nextByte = now + 1s;
                    continue;
                }
                if (slot.socket) ++cut;
                slot.socket = Open(target, slot.host, 200ms, false);
                if (!slot.socket) continue;
                ++connections;
                slot.socket->Write(fmt::format("GET / HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nX-Slow: ", target.port));
                slot.nextByte = now + 1s;
            }
            std::this_thread::sleep_for(kTick);
        }
    }

    AttackFigures Figures(double) override {
        return {{"sockets", Count(addresses * perAddress)},
                {"from addresses", Count(addresses)},
                {"connections made", Count(connections)},
                {"cut by the game", Count(cut)}};
    }

private:
    std::string name;
    int firstHost, addresses, perAddress;
    std::atomic<long> connections = 0, cut = 0;
};

/// Sockets that give the room code and then stay on the name form, talking as an idle page does, never registering;
/// each calls again when cut. The probe is a person who takes a few seconds to type a name.
class CodeSquatters : public Attack {
public:
    static constexpr int kAddresses = 40, kThreads = 8;
    static constexpr auto kTyping = 5s;  // on the name form before the name is sent, as a person types

    std::string Name() const override { return "code squatters"; }
    int Threads() const override { return kThreads; }
    int BrowserJoins() const override { return 1; }

    void Run(const Target& target, int thread, std::stop_token stop) override {
        struct Slot {
            int host;
            std::unique_ptr<WireClient> socket;
            Clock::time_point nextPing;
        };
        std::vector<Slot> slots;
        for (int address = thread; address < kAddresses; address += kThreads)
            slots.push_back({Host(3, 2, 1) + address, nullptr, {}});
        while (!stop.stop_requested()) {
            for (Slot& slot : slots) {
                if (stop.stop_requested()) break;
                if (slot.socket && KeepTalking(*slot.socket, slot.nextPing, kPagePing)) continue;
                if (slot.socket) ++cut;
                slot.socket = OpenWithCode(target, slot.host, 2s);
                if (slot.socket) ++onNameForm;
            }
            std::this_thread::sleep_for(kTick);
        }
    }

    void Probe(const Target& target) override {
        auto typist = OpenWithCode(target, Host(3, 3, 1), 5s);
        if (!typist) {
            typistEnd = "was not offered the name form";
            return;
        }
        Clock::time_point nextPing{};
        for (const auto sendAt = Clock::now() + kTyping; Clock::now() < sendAt; std::this_thread::sleep_for(kTick)) {
            if (!KeepTalking(*typist, nextPing, kPagePing)) {
                typistEnd = "was cut while typing";
                return;
            }
        }
        if (!typist->Send(Packet("register", {{"nickname", "Typist"}}))) {
            typistEnd = "was cut while typing";
            return;
        }
        while (const auto text = typist->Receive()) {
            const std::optional<Json> packet = Json::Parse(*text);
            if (!packet) continue;
            const std::string& type = (*packet)["type"].AsText();
            if (type == "welcome") {
                typistSeated = true;
                typistEnd = "seated";
                return;
            }
            if (type == "refused") {
                typistEnd = "refused " + (*packet)["reason"].AsText();
                return;
            }
        }
        typistEnd = "was cut after its name";
    }

    AttackFigures Figures(double) override {
        return {{"squatters", Count(kAddresses)},
                {"name forms reached", Count(onNameForm)},
                {"cut by the game", Count(cut)},
                {fmt::format("typist after {} s", kTyping.count()), typistEnd}};
    }

    std::optional<bool> Held() const override { return typistSeated; }

private:
    std::atomic<long> onNameForm = 0, cut = 0;
    bool typistSeated = false;
    std::string typistEnd = "not tried";
};

/// Guesses room codes from the 250 addresses of a busy network while two people type the right one: one who mistyped
/// once, from an address of their own, and one who shares a guesser's address.
class GuessLockout : public Attack {
public:
    static constexpr int kThreads = 16, kAddresses = 250;
    static constexpr double kMistyperBound = 15;  // seconds from the wrong code to a seat
    static constexpr auto kRetry = 1s;            // a person who is told to wait tries again soon
    static constexpr int kSharedAddress = 7;      // of the guessers', the one a phone also types from

    explicit GuessLockout(bool untimed) : untimed(untimed) {}

    std::string Name() const override { return "guess lockout"; }
    int Threads() const override { return kThreads; }

    void Run(const Target& target, int, std::stop_token stop) override {
        const auto& letters = Secrets::kRoomCodeLetters;
        while (!stop.stop_requested()) {
            const long number = nextGuess++;
            std::string guess;
            for (long rest = number; guess.size() < target.roomCode.size(); rest /= long(letters.size()))
                guess += letters[std::size_t(rest) % letters.size()];
            if (guess == target.roomCode) continue;  // the attack is on the way in, not on the room
            const int address = int(number % kAddresses);
            auto socket = Open(target, Host(4, 0, 1) + address, 2s, false);
            if (!socket) continue;
            const Arrival arrival = Arrive(*socket, {{"code", guess}});
            if (arrival.refusal == "code") {
                ++checked;
                if (!wrongOnce[std::size_t(address)].exchange(true)) ++addressesWrong;
            } else if (arrival.refusal == "slow")
                ++slowed;
        }
    }

    void Probe(const Target& target) override {
        const auto patience = Seconds(kMistyperBound * 2);
        // The phone mistypes while the network's addresses guess, each once wrong already. A first code is always
        // checked and spends the room's budget of wrong ones, so a phone that came while they still made their first
        // would wait for them all, and on a busy machine that first round takes as long as the row's bound.
        for (const auto giveUp = Clock::now() + patience; addressesWrong < kAddresses && Clock::now() < giveUp;)
            std::this_thread::sleep_for(10ms);
        std::jthread mistyper([&] {
            auto socket = Open(target, Host(4, 1, 1), 5s, false);
            std::string wrong = target.roomCode;
            wrong[0] =
                wrong[0] == Secrets::kRoomCodeLetters[0] ? Secrets::kRoomCodeLetters[1] : Secrets::kRoomCodeLetters[0];
            mistyperFirst = socket ? Arrive(*socket, {{"code", wrong}}).refusal : "closed";
            mistyperSeconds = TypeTheCode(target, Host(4, 1, 1), patience, mistyperTries);
        });
        if (!untimed)  // a guesser's address may well wait longer than a short spell: a figure, not a bar
            sharedSeconds = TypeTheCode(target, Host(4, 0, 1) + kSharedAddress, patience, sharedTries);
    }

    AttackFigures Figures(double seconds) override {
        const auto text = [](const std::optional<double>& value, int tries) {
            return value ? fmt::format("{:.2f} s in {} tries", *value, tries) : fmt::format("not in {} tries", tries);
        };
        AttackFigures figures = {{"codes checked a second", Tenths(double(checked) / seconds)},
                                 {"refused as slow", Count(slowed)},
                                 {"mistyper's wrong code", mistyperFirst},
                                 {"mistyper seated", text(mistyperSeconds, mistyperTries)}};
        if (!untimed) figures.push_back({"guesser's address seated", text(sharedSeconds, sharedTries)});
        return figures;
    }

    std::optional<bool> Held() const override { return mistyperSeconds && *mistyperSeconds <= kMistyperBound; }

private:
    /// Types the right code from `host` until seated, again after every refusal; how long it took.
    static std::optional<double> TypeTheCode(const Target& target, int host, Seconds patience, int& tries) {
        const Clock::time_point start = Clock::now();
        for (tries = 1; Clock::now() - start < patience; ++tries, std::this_thread::sleep_for(kRetry)) {
            auto socket = Open(target, host, 5s, false);
            if (socket && Arrive(*socket, {{"code", target.roomCode}}, "Mistyper").seated)
                return Seconds(Clock::now() - start).count();
        }
        return std::nullopt;
    }

    bool untimed;
    std::atomic<long> nextGuess = 0, checked = 0, slowed = 0;
    std::array<std::atomic<bool>, kAddresses> wrongOnce{};
    std::atomic<int> addressesWrong = 0;
    std::string mistyperFirst = "not sent";
    std::optional<double> mistyperSeconds, sharedSeconds;
    int mistyperTries = 0, sharedTries = 0;
};

/// One address seats as many phones as the room lets it, up to a whole room, and keeps them talking; each that is cut
/// comes back with its token. Any refusal of the address's later phones is the room's to give: what matters is that a
/// new phone from another address still gets in.
class OneAddressCrowd : public Attack {
public:
    static constexpr int kWanted = 16, kTries = kWanted + 1;

    std::string Name() const override { return "one address 16"; }

    void Prepare(const Target& target, std::stop_token stop) override {
        for (int i = 0; i < kTries && !stop.stop_requested(); ++i) {
            auto socket = Open(target, kHost, 5s, false);
            const Arrival arrival =
                socket ? Arrive(*socket, {{"code", target.roomCode}}, fmt::format("Crowd {}", i + 1)) : Arrival{};
            if (arrival.seated && std::ssize(crowd) < kWanted) {
                crowd.push_back({std::move(socket), arrival.token, {}});
            } else {
                refusals.Add(socket ? arrival.refusal : "unanswered");
            }
        }
        seated = int(crowd.size());
    }

    void Run(const Target& target, int, std::stop_token stop) override {
        while (!stop.stop_requested()) {
            for (Phone& phone : crowd) {
                if (phone.socket && KeepTalking(*phone.socket, phone.nextPing, kPagePing)) continue;
                if (phone.socket) ++cut;
                phone.socket = Open(target, kHost, 2s, false);
                if (phone.socket && !Arrive(*phone.socket, {{"token", phone.token}}).seated) phone.socket.reset();
            }
            std::this_thread::sleep_for(kTick);
        }
        crowd.clear();
    }

    AttackFigures Figures(double) override {
        return {{"seated from one address", Count(seated)},
                {"of tries", Count(kTries)},
                {"refused", refusals.Text()},
                {"cut by the game", Count(cut)}};
    }

private:
    static constexpr int kHost = Host(5, 0, 1);
    struct Phone {
        std::unique_ptr<WireClient> socket;
        std::string token;
        Clock::time_point nextPing;
    };
    std::vector<Phone> crowd;
    Refusals refusals;
    int seated = 0;
    std::atomic<long> cut = 0;
};

/// Strangers that pipeline page requests on keep-alive sockets, reading every answer as fast as they can, each calling
/// again when cut. A stranger must be gone at its deadline whatever it sends.
class PipelinedPages : public Attack {
public:
    static constexpr int kSockets = 32;
    static constexpr int kPipelined = 16;        // requests in one write
    static constexpr double kDeadlineSlack = 2;  // seconds past the deadline, for a machine under load

    std::string Name() const override { return "pipelined pages"; }
    int Threads() const override { return kSockets; }
    int BrowserJoins() const override { return 1; }
    /// Long enough that a socket which outlives the deadline shows it.
    double SpellSeconds(double asked) const override { return std::max(asked, Deadline() + 2 * kDeadlineSlack); }

    void Prepare(const Target& target, std::stop_token) override {
        game = target.game;
        before = GameUsage::Of(game);
    }

    void Run(const Target& target, int thread, std::stop_token stop) override {
        std::string requests;
        for (int i = 0; i < kPipelined; ++i)
            requests += fmt::format("GET / HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n\r\n", target.port);
        double longest = 0;
        while (!stop.stop_requested()) {
            auto socket = Open(target, Host(6, 0, 1) + thread, 200ms, false);
            if (!socket) {
                std::this_thread::sleep_for(kTick);
                continue;
            }
            ++connections;
            const Clock::time_point opened = Clock::now();
            for (bool open = true; open && !stop.stop_requested();) {
                pollfd waiting{socket->Descriptor(), POLLIN | POLLOUT, 0};
                if (poll(&waiting, 1, int(kTick.count())) <= 0) continue;
                if (waiting.revents & POLLIN) {
                    char bytes[1 << 16];
                    const ssize_t count = recv(socket->Descriptor(), bytes, sizeof bytes, MSG_DONTWAIT);
                    if (count > 0) pulled += count;
                    open = count > 0 || (count < 0 && errno == EAGAIN);
                }
                if (open && (waiting.revents & POLLOUT))
                    open =
                        send(socket->Descriptor(), requests.data(), requests.size(), MSG_DONTWAIT | MSG_NOSIGNAL) > 0 ||
                        errno == EAGAIN;
                if (waiting.revents & (POLLERR | POLLHUP)) open = false;
            }
            longest = std::max(longest, Seconds(Clock::now() - opened).count());
        }
        const std::scoped_lock lock(mutex);
        longestLife = std::max(longestLife, longest);
    }

    AttackFigures Figures(double seconds) override {
        const double busy = GameUsage::Of(game).cpuSeconds - before.cpuSeconds;
        return {{"sockets", Count(kSockets)},
                {"connections made", Count(connections)},
                {"MB pulled", Tenths(double(pulled) / 1e6)},
                {"MB a second", Tenths(double(pulled) / 1e6 / seconds)},
                {"longest socket s", Tenths(longestLife)},
                {"deadline s", Tenths(Deadline())},
                {"game's processor %", Count(busy / seconds * 100)}};
    }

    std::optional<bool> Held() const override { return longestLife <= Deadline() + kDeadlineSlack; }

private:
    static double Deadline() { return Seconds(kLimits.strangerDeadline).count(); }

    GameUsage before;
    pid_t game = -1;
    std::atomic<long> connections = 0, pulled = 0;
    std::mutex mutex;
    double longestLife = 0;
};

/// One player's token, reconnecting from 16 sockets as fast as the game answers, as a copied token or a phone gone
/// mad would: every welcome takes the seat from the one before.
class RejoinStorm : public Attack {
public:
    static constexpr int kSockets = 16;
    static constexpr double kMostStoreBytesAMinute = 1 << 20;  // an unchanged rejoin should write nothing

    std::string Name() const override { return "rejoin storm"; }
    int Threads() const override { return kSockets; }
    // Long enough to count the disk over a spell after the probes, whose own newcomer is written once.
    double SpellSeconds(double asked) const override { return std::max(asked, 4.0); }

    void Prepare(const Target& target, std::stop_token stop) override {
        for (const auto giveUp = Clock::now() + 20s; token.empty() && Clock::now() < giveUp && !stop.stop_requested();
             std::this_thread::sleep_for(100ms)) {
            if (auto socket = Open(target, Host(7, 0, 1), 5s, false))
                token = Arrive(*socket, {{"code", target.roomCode}}, "Stormer").token;
        }
        if (token.empty()) throw std::runtime_error("the stormer was not seated");
        game = target.game;
        dataFolder = target.dataFolder;
        StartCounting();
    }

    /// The probes' newcomer and returning phone are written as any would be: the disk is counted afresh once it is
    /// quiet after them.
    void Probe(const Target&) override { StartCounting(); }

    void Run(const Target& target, int thread, std::stop_token stop) override {
        while (!stop.stop_requested()) {
            auto socket = Open(target, Host(7, 0, 1) + thread, 2s, false);
            if (!socket) {
                std::this_thread::sleep_for(kTick);
                continue;
            }
            const Arrival arrival = Arrive(*socket, {{"token", token}});
            if (arrival.seated)
                ++reseated;
            else
                refusals.Add(arrival.refusal);
        }
    }

    AttackFigures Figures(double seconds) override {
        const GameUsage after = GameUsage::Of(game);
        const double written = double(after.writtenBytes - before.writtenBytes);
        const double logged = double(LogBytes(dataFolder) - logBefore);
        const double counted = std::chrono::duration<double>(Clock::now() - countedSince).count();
        storeBytesAMinute = std::max(0.0, written - logged) / std::max(counted, 0.1) * 60;
        return {{"re-seats a minute", Count(double(reseated) / seconds * 60)},
                {"refused", refusals.Text()},
                {"MB written to disk", fmt::format("{:.2f}", written / 1e6)},
                {"of which the log", fmt::format("{:.2f}", logged / 1e6)},
                {"players' file MB a minute", fmt::format("{:.2f}", storeBytesAMinute / 1e6)}};
    }

    std::optional<bool> Held() const override { return storeBytesAMinute <= kMostStoreBytesAMinute; }

private:
    /// From when the disk has been quiet for a moment, or at most a second from now.
    void StartCounting() {
        before = GameUsage::Of(game);
        for (const auto giveUp = Clock::now() + 1s; Clock::now() < giveUp;) {
            std::this_thread::sleep_for(200ms);
            const GameUsage now = GameUsage::Of(game);
            if (now.writtenBytes == before.writtenBytes) break;
            before = now;
        }
        logBefore = LogBytes(dataFolder);
        countedSince = Clock::now();
    }

    std::string token;
    GameUsage before;
    Clock::time_point countedSince;
    long logBefore = 0;
    pid_t game = -1;
    std::filesystem::path dataFolder;
    std::atomic<long> reseated = 0;
    Refusals refusals;
    double storeBytesAMinute = 0;
};

}  // namespace

void AddWayInAttacks(std::vector<std::unique_ptr<Attack>>& attacks, const Attack::Sizes& sizes) {
    attacks.push_back(std::make_unique<SlowRequests>("slow requests 250", Host(3, 0, 1), 250, 1));
    attacks.push_back(std::make_unique<SlowRequests>("slow requests 32x4", Host(3, 1, 1), 32, 4));
    attacks.push_back(std::make_unique<CodeSquatters>());
    attacks.push_back(std::make_unique<GuessLockout>(sizes.untimed));
    attacks.push_back(std::make_unique<PipelinedPages>());
    attacks.push_back(std::make_unique<OneAddressCrowd>());
    attacks.push_back(std::make_unique<RejoinStorm>());  // after the crowd, as it waits for the seats to free
}

}  // namespace palisk
