#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace palisk {

/// A bare, blocking client for the web server on this machine. It writes its own bytes, so it can also misbehave.
/// One thread may read while another writes.
class WireClient {
public:
    enum class Opcode { Text = 1, Binary = 2, Close = 8, Ping = 9, Pong = 10 };
    static constexpr auto kConnectPatience = std::chrono::seconds(2);  // a full backlog drops the handshake

    /// It calls from the address 127.0.0.`host`; a host from 256 counts on through 127.0.1.0, 127.0.1.1 and so on.
    explicit WireClient(int serverPort, int host = 1);
    WireClient(const WireClient&) = delete;
    ~WireClient();

    /// Both give the response's status code, or 0 when the server hung up. By default the origin is the page's own,
    /// and the Host is the address that was called.
    int Get(std::string_view target, std::string_view moreHeaders = {});
    int Upgrade(std::string origin = {});
    /// Sends these headers in place of the usual Host.
    int GetAs(std::string_view host, std::string_view target, std::string_view moreHeaders = {});
    /// The status line and headers of the last response.
    const std::string& ResponseHead() const { return responseHead; }

    // These give false once the server has hung up.
    bool Write(std::string_view bytes);
    bool Send(std::string_view payload, Opcode opcode = Opcode::Text);
    bool SendInput(Json message);
    /// Does not wait.
    bool DiscardReceived();
    /// Answers the pings that have come and drops the texts, as an idle browser tab does, without waiting for more.
    /// False once the server has hung up.
    bool KeepAlive();

    /// The next text; nothing once the server has hung up, or when the patience ran out.
    std::optional<std::string> Receive();

    /// Reads and writes give up after this long; zero waits for ever, as at first.
    void SetPatience(std::chrono::milliseconds patience);
    /// Ends both directions at once, which also wakes a thread that waits in Receive.
    void HangUp();
    /// Stops reading without telling the server, as when a phone's Wi-Fi goes: to the server the line stays open.
    void GoDeaf();
    int Descriptor() const { return descriptor; }

    /// Set once the game has seated it: it then says "leave" as it goes, as a page that closes does, unless it went
    /// deaf.
    bool seated = false;

private:
    bool deafened = false;
    std::optional<std::pair<Opcode, std::string>> ReadFrame();
    std::optional<std::string> Read(std::size_t count);

    int port;
    int descriptor;
    std::mutex writing;  // keeps frames whole when a reader answers a ping beside a writer
    std::string responseHead;
};

}  // namespace palisk
