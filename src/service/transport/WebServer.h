#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "service/transport/Connection.h"
#include "service/transport/PageFiles.h"

namespace palisk {

/// Serves the phone page and its WebSocket on one port, on a thread of its own.
///
/// Only requests for this machine's own address and port, or localhost, are answered, and a socket is accepted only
/// from the page's own origin. Connections are budgeted by how far their phone has come (Connection::Standing):
/// strangers, which have shown neither the room code nor a token, are few, must move on within seconds and may send
/// only a handful of texts; when they are too many, the oldest of the address that holds most is turned out, so that
/// a newcomer, and with it a phone that brings its token, always gets in. Phones that know the code have a budget and
/// a deadline of their own; seated phones have no limit on their number. Every socket is closed when the page has
/// sent no text for a few seconds, whatever the protocol's pings say. One that sends anything but UTF-8 or does not
/// read what it is sent is dropped; so is one that sends too much before it is seated. A seated phone that sends too
/// fast is read more slowly, never dropped, so that a phone held up behind a flood survives its own burst.
class WebServer {
public:
    static constexpr int kUsualPort = 7420;

    struct Limits {
        int strangers = 128;        // connections, sockets and plain requests, of phones not yet known
        int strangersFromOne = 16;  // of those from one address: a browser opens six at once for a page
        int knowers = 32;           // sockets that have shown the room code but hold no seat
        int knowersFromOne = 8;     // of those from one address
        std::chrono::milliseconds strangerDeadline{5000};  // from the connection to the code or a token
        std::chrono::milliseconds knowerDeadline{120000};  // from the code to a seat: to type a name, or for a claim
        std::chrono::milliseconds silence{4000};           // without a text; the page pings every second
    };

    /// Without a port it takes the usual one or, when that is busy, any. Throws std::runtime_error if it cannot listen.
    WebServer(Inbox& inbox, PageFiles files, const std::string& bindAddress, std::optional<int> port);
    WebServer(Inbox& inbox, PageFiles files, const std::string& bindAddress, std::optional<int> port, Limits limits);
    ~WebServer();

    int Port() const;
    /// "192.168.1.20:7420": where a phone on the local network finds this server.
    std::string PublicAddress() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

}  // namespace palisk
