#pragma once

#include <memory>
#include <optional>
#include <string>

#include "service/transport/Connection.h"
#include "service/transport/PageFiles.h"

namespace palisk {

/// Serves the phone page and its WebSocket on one port, on a thread of its own.
///
/// A socket is accepted only from the page's own origin. One that sends too much, too fast or anything but UTF-8, does
/// not read what it is sent, or falls silent is dropped; so are connections beyond a fixed number.
class WebServer {
public:
    static constexpr int kUsualPort = 7420;

    /// Without a port it takes the usual one or, when that is busy, any. Throws std::runtime_error if it cannot listen.
    WebServer(Inbox& inbox, PageFiles files, const std::string& bindAddress, std::optional<int> port);
    ~WebServer();

    int Port() const;
    /// "192.168.1.20:7420": where a phone on the local network finds this server.
    std::string PublicAddress() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

}  // namespace palisk
