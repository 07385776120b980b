#include "phones/WireClient.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/tcp.h>
#include <unistd.h>

#include <stdexcept>

#include "service/transport/Connection.h"

namespace palisk {
namespace {

constexpr unsigned char kTopBit = 0x80;   // "final" in a frame's first byte, "masked" in its second
constexpr std::size_t kLongLength = 126;  // stands for a length in the next two bytes

}  // namespace

WireClient::WireClient(int serverPort, int host) : port(serverPort), descriptor(socket(AF_INET, SOCK_STREAM, 0)) {
    const sockaddr_in server{AF_INET, htons(std::uint16_t(port)), {htonl(INADDR_LOOPBACK)}};
    const sockaddr_in own{AF_INET, 0, {htonl(INADDR_LOOPBACK - 1 + host)}};
    const int on = 1;
    setsockopt(descriptor, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&own), sizeof own) == 0 &&
        connect(descriptor, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0)
        return;
    close(descriptor);
    throw std::runtime_error("nothing listens on that port");
}

WireClient::~WireClient() { close(descriptor); }

int WireClient::Get(std::string_view target, std::string_view moreHeaders) {
    Write(fmt::format("GET {} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n{}\r\n", target, port, moreHeaders));
    std::string head;
    while (!head.ends_with("\r\n\r\n")) {
        const auto byte = Read(1);
        if (!byte) return 0;
        head += *byte;
    }
    return std::stoi(head.substr(head.find(' ')));
}

int WireClient::Upgrade(std::string origin) {
    if (origin.empty()) origin = fmt::format("http://127.0.0.1:{}", port);
    return Get("/socket",
               "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
               "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nOrigin: " +
                   origin + "\r\n");
}

void WireClient::Join(std::string_view roomCode, std::string_view nickname) {
    Upgrade();
    Send(Packet("hello", {{"code", roomCode}}));
    Send(Packet("register", {{"nickname", nickname}}));
}

bool WireClient::SendInput(Json message) { return Send(Packet("input", {{"message", std::move(message)}})); }

bool WireClient::DiscardReceived() {
    char bytes[1 << 16];
    const ssize_t count = recv(descriptor, bytes, sizeof bytes, MSG_DONTWAIT);
    return count > 0 || (count < 0 && errno == EAGAIN);
}

bool WireClient::Send(std::string_view payload, Opcode opcode) {
    std::string frame{char(kTopBit | int(opcode)), char(kTopBit | std::min(payload.size(), kLongLength))};
    if (payload.size() >= kLongLength) frame += {char(payload.size() >> 8), char(payload.size())};
    frame.append(4, '\0');  // a mask of zeros leaves the payload as it is
    return Write(frame.append(payload));
}

std::optional<std::string> WireClient::Receive() {
    while (const auto head = Read(2)) {
        std::size_t length = std::uint8_t((*head)[1]);
        if (length == kLongLength) {
            const std::string bytes = Read(2).value_or(std::string(2, '\0'));
            length = std::uint8_t(bytes[0]) << 8 | std::uint8_t(bytes[1]);
        }
        const auto payload = Read(length);
        const auto opcode = Opcode((*head)[0] & 0x0f);
        if (opcode == Opcode::Text) return payload;
        if (opcode == Opcode::Close) break;
    }
    return std::nullopt;
}

bool WireClient::Write(std::string_view bytes) {
    return send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

std::optional<std::string> WireClient::Read(std::size_t count) {
    std::string bytes(count, '\0');
    if (count > 0 && recv(descriptor, bytes.data(), count, MSG_WAITALL) != ssize_t(count)) return std::nullopt;
    return bytes;
}

}  // namespace palisk
