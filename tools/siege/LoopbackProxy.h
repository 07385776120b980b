#pragma once

#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace palisk {

/// Lets a real browser reach the game from an address of the siege's choosing, as a phone on the Wi-Fi has one of its
/// own: the browser can only be told where to call, never where to call from. For each address it listens on that
/// address and the game's port, which the game, bound to 127.0.0.1 alone, leaves free and takes for its own in a Host
/// and an Origin, as it takes every loopback address of its port; each connection that the browser makes there is
/// carried on to the game from that same address. Bytes pass both ways as they come and no faster than either end
/// takes them, an end on one side ends the other, and a reset is passed on as a reset. One thread of its own carries
/// everything, until the proxy is destroyed.
class LoopbackProxy {
public:
    explicit LoopbackProxy(int gamePort);
    LoopbackProxy(const LoopbackProxy&) = delete;
    ~LoopbackProxy();

    /// "http://127.a.b.c:PORT", where a browser calls to reach the game from 127.a.b.c, as WireClient counts `host`.
    /// Listens there from now on. Throws std::runtime_error when it cannot.
    std::string Origin(int host);

private:
    struct Pair;
    void Carry(std::stop_token stop);
    /// Takes every connection that waits at the listener, and calls the game for each from the listener's address.
    void Accept(int listener, std::list<Pair>& pairs) const;

    const int port;
    std::mutex mutex;
    std::vector<int> listeners, newListeners;  // the second, for the carrying thread to take up
    std::jthread carrier;
};

}  // namespace palisk
