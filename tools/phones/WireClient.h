#pragma once

#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace palisk {

/// A bare, blocking client for the web server on this machine. It writes its own bytes, so it can also misbehave.
class WireClient {
public:
    enum class Opcode { Text = 1, Binary = 2, Close = 8 };

    /// It calls from the address 127.0.0.`host`.
    explicit WireClient(int serverPort, int host = 1);
    WireClient(const WireClient&) = delete;
    ~WireClient();

    /// Both give the response's status code, or 0 when the server hung up. By default the origin is the page's own.
    int Get(std::string_view target, std::string_view moreHeaders = {});
    int Upgrade(std::string origin = {});

    /// Upgrades, and registers as a new player.
    void Join(std::string_view roomCode, std::string_view nickname);

    // These give false once the server has hung up.
    bool Write(std::string_view bytes);
    bool Send(std::string_view payload, Opcode opcode = Opcode::Text);
    bool SendInput(Json message);
    /// Does not wait.
    bool DiscardReceived();

    /// The next text; nothing once the server has hung up.
    std::optional<std::string> Receive();

private:
    std::optional<std::string> Read(std::size_t count);

    int port;
    int descriptor;
};

}  // namespace palisk
