// Floods from a whole home network: every one of its 250 addresses with as many sockets as a browser holds open,
// each within what one address may do, so that only together do they weigh on the game. Four phones are seated
// throughout: the siege's steady and returning phones and two of the attack's own, whose round trips it shows.
#include <fmt/format.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

#include "phones/SteadyPhone.h"
#include "service/transport/Connection.h"
#include "siege/Attack.h"
#include "siege/NetworkFlood.h"
#include "siege/SiegeRun.h"

namespace palisk {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

void NetworkFlood::Prepare(const Target& target, std::stop_token stop) {
    RaiseDescriptorLimit();
    static std::array<std::string, kSeatedHosts.size()> tokens;  // the same players from row to row
    for (std::size_t i = 0; i < kSeatedHosts.size(); ++i) {
        for (const auto giveUp = Clock::now() + 20s; !seated[i] && Clock::now() < giveUp && !stop.stop_requested();
             std::this_thread::sleep_for(100ms)) {
            try {
                const std::vector<JsonMember> hello = tokens[i].empty()
                                                          ? std::vector<JsonMember>{{"code", target.roomCode}}
                                                          : std::vector<JsonMember>{{"token", tokens[i]}};
                seated[i] = std::make_unique<SteadyPhone>(
                    target.port, hello, tokens[i].empty() ? fmt::format("Seated {}", i + 3) : "", kSeatedHosts[i]);
                tokens[i] = seated[i]->Token();
            } catch (const std::runtime_error&) {
            }
        }
        if (!seated[i]) throw std::runtime_error("a seated phone beside the flood could not be seated");
        seated[i]->Begin();
    }
}

AttackFigures NetworkFlood::Figures(double seconds) {
    AttackFigures figures = FloodFigures(seconds);
    SteadyPhone::Figures all;
    for (auto& phone : seated) {
        const SteadyPhone::Figures each = phone->End(2000ms);
        all.roundTrips.insert(all.roundTrips.end(), each.roundTrips.begin(), each.roundTrips.end());
        all.lost += each.lost;
        all.unseated |= each.unseated;
    }
    seated = {};
    othersP99 = all.Quantile(0.99);
    othersUnseated = all.unseated;
    figures.push_back({"other seated p99 ms", Milliseconds(othersP99)});
    figures.push_back({"other seated unseated", othersUnseated ? "yes" : "no"});
    return figures;
}

std::optional<bool> NetworkFlood::Held() const {
    return !othersUnseated && (untimed || othersP99 <= SiegeRun::kRoundTripBoundMs);
}

std::vector<int> NetworkFlood::HostsOf(int thread) const {
    std::vector<int> hosts;
    for (int address = thread; address < spread.addresses; address += kThreads)
        for (int i = 0; i < spread.perAddress; ++i) hosts.push_back(spread.firstHost + address);
    return hosts;
}

namespace {

constexpr int kPipelined = 16;  // requests in one write
constexpr auto kTick = 10ms;    // that an attacker waits at most for any of its sockets

/// HTTP clients that pipeline requests on every socket, reading whatever comes back, each calling again when cut.
class PipelinedRequests : public NetworkFlood {
public:
    /// The requests, one of which is sent `kPipelined` times in a write, in turn.
    using Asking = std::vector<std::string> (*)(int port);

    PipelinedRequests(std::string name, Spread spread, bool untimed, Asking asking)
        : NetworkFlood(std::move(name), spread, untimed), asking(asking) {}

    void Run(const Target& target, int thread, std::stop_token stop) override {
        std::vector<std::string> writes;
        for (const std::string& request : asking(target.port)) {
            std::string write;
            for (int i = 0; i < kPipelined; ++i) write += request;
            writes.push_back(std::move(write));
        }
        struct Slot {
            int host;
            std::unique_ptr<WireClient> socket;
            bool answered = true;  // since the last write: a client keeps its pipeline full, no fuller
        };
        std::vector<Slot> slots;
        for (const int host : HostsOf(thread)) slots.push_back({host, nullptr});
        std::vector<pollfd> waiting(slots.size());
        for (std::size_t turn = 0; !stop.stop_requested(); ++turn) {
            for (std::size_t i = 0; i < slots.size() && !stop.stop_requested(); ++i) {
                if (slots[i].socket) continue;
                slots[i].socket = Open(target, slots[i].host, 200ms, false);
                slots[i].answered = true;
                if (slots[i].socket) ++connections;
            }
            for (std::size_t i = 0; i < slots.size(); ++i) {
                const short events = slots[i].answered ? POLLIN | POLLOUT : POLLIN;
                waiting[i] = {slots[i].socket ? slots[i].socket->Descriptor() : -1, events, 0};
            }
            if (poll(waiting.data(), waiting.size(), int(kTick.count())) <= 0) continue;
            for (std::size_t i = 0; i < slots.size(); ++i) {
                const short events = waiting[i].revents;
                if (!slots[i].socket || events == 0) continue;
                const int descriptor = slots[i].socket->Descriptor();
                bool open = !(events & (POLLERR | POLLHUP));
                if (open && (events & POLLIN)) {
                    char bytes[1 << 14];
                    const ssize_t count = recv(descriptor, bytes, sizeof bytes, MSG_DONTWAIT);
                    if (count > 0) {
                        answered += count;
                        slots[i].answered = true;
                    }
                    open = count > 0 || (count < 0 && errno == EAGAIN);
                }
                if (open && (events & POLLOUT)) {
                    const std::string& write = writes[turn % writes.size()];
                    const ssize_t count = send(descriptor, write.data(), write.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
                    if (count > 0) sent += count;
                    slots[i].answered = false;
                    open = count > 0 || errno == EAGAIN;
                }
                if (!open) {
                    slots[i].socket.reset();
                    ++cut;
                }
            }
        }
    }

protected:
    AttackFigures FloodFigures(double seconds) override {
        return {{"sockets", Count(spread.addresses * spread.perAddress)},
                {"from addresses", Count(spread.addresses)},
                {"connections made", Count(connections)},
                {"cut by the game", Count(cut)},
                {"MB asked", Tenths(double(sent) / 1e6)},
                {"MB answered a second", Tenths(double(answered) / 1e6 / seconds)}};
    }

private:
    Asking asking;
    std::atomic<long> connections = 0, cut = 0, sent = 0, answered = 0;
};

std::string HostLine(int port) { return fmt::format("Host: 127.0.0.1:{}\r\n", port); }

std::vector<std::string> HeadRequests(int port) {
    return {"HEAD / HTTP/1.1\r\n" + HostLine(port) + "\r\n", "OPTIONS / HTTP/1.1\r\n" + HostLine(port) + "\r\n",
            "POST / HTTP/1.1\r\n" + HostLine(port) + "Content-Length: 0\r\n\r\n"};
}

std::vector<std::string> WrongUpgrades(int port) {
    return {
        fmt::format("GET /elsewhere HTTP/1.1\r\n{}Connection: Upgrade\r\nUpgrade: websocket\r\n"
                    "Sec-WebSocket-Version: 13\r\nSec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\n"
                    "Origin: http://127.0.0.1:{}\r\n\r\n",
                    HostLine(port), port)};
}

std::vector<std::string> PageRequests(int port) { return {"GET / HTTP/1.1\r\n" + HostLine(port) + "\r\n"}; }

/// Sockets that give the room code, or only open, and then send bursts of texts as fast as they can, reading nothing
/// that matters, each calling again when cut.
class TextBursts : public NetworkFlood {
public:
    static constexpr int kBurst = 32;  // texts at once: beyond what a phone on the name form may send

    TextBursts(std::string name, Spread spread, bool untimed, bool withCode)
        : NetworkFlood(std::move(name), spread, untimed), withCode(withCode) {}

    void Run(const Target& target, int thread, std::stop_token stop) override {
        const std::string text = Packet("ping", {{"sent", std::string(200, 'z')}});
        struct Slot {
            int host;
            std::unique_ptr<WireClient> socket;
        };
        std::vector<Slot> slots;
        for (const int host : HostsOf(thread)) slots.push_back({host, nullptr});
        while (!stop.stop_requested()) {
            for (Slot& slot : slots) {
                if (stop.stop_requested()) break;
                if (!slot.socket) {
                    slot.socket = withCode ? OpenWithCode(target, slot.host, 1s) : Open(target, slot.host, 1s);
                    if (slot.socket) ++opened;
                    continue;
                }
                for (int i = 0; i < kBurst && slot.socket; ++i) {
                    if (slot.socket->Send(text)) {
                        ++sent;
                    } else {
                        slot.socket.reset();
                        ++cut;
                    }
                }
                if (slot.socket && !slot.socket->DiscardReceived()) {
                    slot.socket.reset();
                    ++cut;
                }
            }
        }
    }

protected:
    AttackFigures FloodFigures(double seconds) override {
        return {{"sockets", Count(spread.addresses * spread.perAddress)},
                {"from addresses", Count(spread.addresses)},
                {withCode ? "name forms reached" : "sockets opened", Count(opened)},
                {"cut by the game", Count(cut)},
                {"texts sent a second", Count(double(sent) / seconds)}};
    }

private:
    bool withCode;
    std::atomic<long> opened = 0, cut = 0, sent = 0;
};

}  // namespace

// Under these floods the game seats no page from an address of its own within the probes' patience: the short form,
// which must pass on the game as it is, shows that seat and judges the rest.
void AddNetworkFloods(std::vector<std::unique_ptr<Attack>>& attacks, const Attack::Sizes& sizes) {
    const auto home = [](int firstHost) { return Spread{.firstHost = firstHost, .shortFormJudgesPage = false}; };
    const auto beyond = [](int firstHost) {
        return Spread{.firstHost = firstHost,
                      .addresses = 1000,
                      .perAddress = 1,
                      .judgesSpeed = false,
                      .shortFormJudgesPage = false};
    };
    attacks.push_back(
        std::make_unique<PipelinedRequests>("head requests 250x4", home(Host(8, 0, 1)), sizes.untimed, HeadRequests));
    attacks.push_back(
        std::make_unique<PipelinedRequests>("bad upgrades 250x4", home(Host(8, 1, 1)), sizes.untimed, WrongUpgrades));
    attacks.push_back(
        std::make_unique<PipelinedRequests>("page requests 250x4", home(Host(8, 2, 1)), sizes.untimed, PageRequests));
    attacks.push_back(std::make_unique<TextBursts>("code bursts 250x4", home(Host(8, 3, 1)), sizes.untimed, true));
    attacks.push_back(
        std::make_unique<PipelinedRequests>("page requests 1000", beyond(Host(9, 0, 1)), sizes.untimed, PageRequests));
    attacks.push_back(std::make_unique<TextBursts>("text bursts 1000", beyond(Host(9, 8, 1)), sizes.untimed, false));
}

}  // namespace palisk
