#include "siege/LoopbackProxy.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <list>
#include <stdexcept>

namespace palisk {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kMostHeld = 64 << 10;  // bytes held for one direction of a connection, not yet taken
constexpr auto kTick = 10ms;                 // at most, before a new listener is taken up

sockaddr_in Loopback(int host, int port) {
    return {AF_INET, htons(std::uint16_t(port)), {htonl(INADDR_LOOPBACK - 1 + std::uint32_t(host))}};
}

/// Closes so that the other end hears a reset, as it would have from the side that was reset.
void Reset(int descriptor) {
    const linger now{1, 0};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    close(descriptor);
}

}  // namespace

/// A browser's connection and the one that carries it on to the game.
struct LoopbackProxy::Pair {
    /// One way across: what was read from one end and is yet to be written to the other.
    struct Way {
        std::string held;
        bool ended = false;     // the end that it is read from has no more to say
        bool passedOn = false;  // and the other end has been told so
    };
    int browser, game;
    bool connecting = true;
    Way toGame, toBrowser;
    bool reset = false;

    bool Done() const { return reset || (toGame.passedOn && toBrowser.passedOn); }

    /// Reads from one end what there is room for, and writes to it what the other way holds for it.
    void Move(int end, Way& from, Way& to, short events) {
        if (events & (POLLIN | POLLHUP | POLLERR) && !from.ended && from.held.size() < kMostHeld) {
            char bytes[kMostHeld];
            const ssize_t count = recv(end, bytes, kMostHeld - from.held.size(), MSG_DONTWAIT);
            if (count > 0) from.held.append(bytes, std::size_t(count));
            if (count == 0) from.ended = true;
            if (count < 0 && errno != EAGAIN) reset = true;
        }
        if (!to.held.empty() && !reset) {
            const ssize_t count = send(end, to.held.data(), to.held.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (count > 0) to.held.erase(0, std::size_t(count));
            if (count < 0 && errno != EAGAIN) reset = true;
        }
    }

    void PassOnEnds() {
        for (auto [way, to] : {std::pair{&toGame, game}, std::pair{&toBrowser, browser}}) {
            if (way->ended && way->held.empty() && !way->passedOn) {
                shutdown(to, SHUT_WR);
                way->passedOn = true;
            }
        }
    }

    void Close() {
        if (reset) {
            Reset(browser);
            Reset(game);
        } else {
            close(browser);
            close(game);
        }
    }
};

LoopbackProxy::LoopbackProxy(int gamePort) : port(gamePort), carrier([this](std::stop_token stop) { Carry(stop); }) {}

LoopbackProxy::~LoopbackProxy() {
    carrier.request_stop();
    carrier.join();
    for (const int listener : listeners) close(listener);
    for (const int listener : newListeners) close(listener);
}

std::string LoopbackProxy::Origin(int host) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in own = Loopback(host, port);
    const int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (bind(listener, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0 || listen(listener, 64) != 0) {
        close(listener);
        throw std::runtime_error(fmt::format("cannot listen on the address {} of port {}", host, port));
    }
    char text[INET_ADDRSTRLEN];
    inet_ntop(AF_INET, &own.sin_addr, text, sizeof text);
    const std::scoped_lock lock(mutex);
    newListeners.push_back(listener);
    return fmt::format("http://{}:{}", text, port);
}

void LoopbackProxy::Carry(std::stop_token stop) {
    std::list<Pair> pairs;
    std::vector<pollfd> waiting;
    while (!stop.stop_requested()) {
        {
            const std::scoped_lock lock(mutex);
            listeners.insert(listeners.end(), newListeners.begin(), newListeners.end());
            newListeners.clear();
        }
        waiting.clear();
        for (const int listener : listeners) waiting.push_back({listener, POLLIN, 0});
        for (const Pair& pair : pairs) {
            const auto events = [](const Pair::Way& in, const Pair::Way& out) {
                return short((in.ended || in.held.size() >= kMostHeld ? 0 : POLLIN) | (out.held.empty() ? 0 : POLLOUT));
            };
            waiting.push_back({pair.browser, events(pair.toGame, pair.toBrowser), 0});
            waiting.push_back({pair.game, pair.connecting ? short(POLLOUT) : events(pair.toBrowser, pair.toGame), 0});
        }
        if (poll(waiting.data(), waiting.size(), int(kTick.count())) <= 0) continue;

        std::size_t at = listeners.size();
        for (auto pair = pairs.begin(); pair != pairs.end(); at += 2) {
            const short fromBrowser = waiting[at].revents, fromGame = waiting[at + 1].revents;
            if (pair->connecting && fromGame) {
                int error = 0;
                socklen_t size = sizeof error;
                getsockopt(pair->game, SOL_SOCKET, SO_ERROR, &error, &size);
                pair->connecting = false;
                pair->reset = error != 0;
            }
            if (!pair->reset) pair->Move(pair->browser, pair->toGame, pair->toBrowser, fromBrowser);
            if (!pair->reset && !pair->connecting) pair->Move(pair->game, pair->toBrowser, pair->toGame, fromGame);
            if (!pair->reset) pair->PassOnEnds();
            if (!pair->Done()) {
                ++pair;
                continue;
            }
            pair->Close();
            pair = pairs.erase(pair);
        }
        for (std::size_t i = 0; i < listeners.size(); ++i)
            if (waiting[i].revents & POLLIN) Accept(listeners[i], pairs);
    }
    for (Pair& pair : pairs) pair.Close();
}

void LoopbackProxy::Accept(int listener, std::list<Pair>& pairs) const {
    sockaddr_in own{};
    socklen_t ownSize = sizeof own;
    getsockname(listener, reinterpret_cast<sockaddr*>(&own), &ownSize);
    own.sin_port = 0;
    const sockaddr_in server = Loopback(1, port);
    for (int browser; (browser = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
        const int game = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        const int on = 1;
        for (const int end : {browser, game}) setsockopt(end, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(game, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
        if (bind(game, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0 ||
            (connect(game, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0 && errno != EINPROGRESS)) {
            close(game);
            Reset(browser);
            continue;
        }
        pairs.push_back({browser, game});
    }
}

}  // namespace palisk
