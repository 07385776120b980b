#pragma once

#include <optional>
#include <string>

namespace palisk {

/// A bare, blocking client for the web server on this machine. It writes its own bytes, so it can also misbehave.
class WireClient {
public:
    enum class Opcode { Text = 1, Binary = 2, Close = 8 };

    explicit WireClient(int serverPort);
    WireClient(const WireClient&) = delete;
    ~WireClient();

    /// Both give the response's status code, or 0 when the server hung up. By default the origin is the page's own.
    int Get(std::string_view target, std::string_view moreHeaders = {});
    int Upgrade(std::string origin = {});

    void Send(std::string_view payload, Opcode opcode = Opcode::Text);
    /// The next text; nothing once the server has hung up.
    std::optional<std::string> Receive();

private:
    void Write(std::string_view bytes);
    std::optional<std::string> Read(std::size_t count);

    int port;
    int descriptor;
};

}  // namespace palisk
