#include "phones/WireClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "service/transport/Connection.h"

namespace palisk {
namespace {

constexpr unsigned char kTopBit = 0x80;   // "final" in a frame's first byte, "masked" in its second
constexpr std::size_t kLongLength = 126;  // stands for a length in the next two bytes; 127 for one in eight

void SetTimeouts(int descriptor, std::chrono::milliseconds patience) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(patience);
    const timeval limit{seconds.count(),
                        std::chrono::duration_cast<std::chrono::microseconds>(patience - seconds).count()};
    for (const int option : {SO_RCVTIMEO, SO_SNDTIMEO})
        setsockopt(descriptor, SOL_SOCKET, option, &limit, sizeof limit);
}

}  // namespace

WireClient::WireClient(int serverPort, int host) : port(serverPort), descriptor(socket(AF_INET, SOCK_STREAM, 0)) {
    const sockaddr_in server{AF_INET, htons(std::uint16_t(port)), {htonl(INADDR_LOOPBACK)}};
    const sockaddr_in own{AF_INET, 0, {htonl(INADDR_LOOPBACK - 1 + host)}};
    const int on = 1;
    setsockopt(descriptor, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &on, sizeof on);
    setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SetTimeouts(descriptor, kConnectPatience);
    if (bind(descriptor, reinterpret_cast<const sockaddr*>(&own), sizeof own) == 0 &&
        connect(descriptor, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0) {
        SetTimeouts(descriptor, {});
        return;
    }
    close(descriptor);
    throw std::runtime_error("nothing listens on that port");
}

WireClient::~WireClient() {
    if (seated && !deafened) {
        // Never held up by a server that reads no more.
        fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) | O_NONBLOCK);
        Send(Packet("leave"));
    }
    close(descriptor);
}

int WireClient::Get(std::string_view target, std::string_view moreHeaders) {
    return GetAs(fmt::format("127.0.0.1:{}", port), target, moreHeaders);
}

int WireClient::GetAs(std::string_view host, std::string_view target, std::string_view moreHeaders) {
    Write(fmt::format("GET {} HTTP/1.1\r\nHost: {}\r\n{}\r\n", target, host, moreHeaders));
    responseHead.clear();
    while (!responseHead.ends_with("\r\n\r\n")) {
        const auto byte = Read(1);
        if (!byte) return 0;
        responseHead += *byte;
    }
    return std::stoi(responseHead.substr(responseHead.find(' ')));
}

int WireClient::Upgrade(std::string origin) {
    if (origin.empty()) origin = fmt::format("http://127.0.0.1:{}", port);
    return Get("/socket",
               "Connection: Upgrade\r\nUpgrade: websocket\r\nSec-WebSocket-Version: 13\r\n"
               "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nOrigin: " +
                   origin + "\r\n");
}

bool WireClient::SendInput(Json message) { return Send(Packet("input", {{"message", std::move(message)}})); }

bool WireClient::DiscardReceived() {
    char bytes[1 << 16];
    const ssize_t count = recv(descriptor, bytes, sizeof bytes, MSG_DONTWAIT);
    return count > 0 || (count < 0 && errno == EAGAIN);
}

bool WireClient::KeepAlive() {
    for (pollfd waiting{descriptor, POLLIN, 0}; poll(&waiting, 1, 0) > 0; waiting.revents = 0) {
        const auto frame = ReadFrame();  // a frame comes whole, so the rest of it is there
        if (!frame || frame->first == Opcode::Close) return false;
        if (frame->first == Opcode::Ping && !Send(frame->second, Opcode::Pong)) return false;
    }
    return true;
}

bool WireClient::Send(std::string_view payload, Opcode opcode) {
    std::string frame{char(kTopBit | int(opcode)), char(kTopBit | std::min(payload.size(), kLongLength))};
    if (payload.size() >= kLongLength) frame += {char(payload.size() >> 8), char(payload.size())};
    frame.append(4, '\0');  // a mask of zeros leaves the payload as it is
    return Write(frame.append(payload));
}

std::optional<std::string> WireClient::Receive() {
    while (const auto frame = ReadFrame()) {
        const auto& [opcode, payload] = *frame;
        if (opcode == Opcode::Text) return payload;
        if (opcode == Opcode::Close) break;
    }
    return std::nullopt;
}

std::optional<std::pair<WireClient::Opcode, std::string>> WireClient::ReadFrame() {
    const auto head = Read(2);
    if (!head) return std::nullopt;
    std::size_t length = std::uint8_t((*head)[1]) & ~kTopBit;
    if (length >= kLongLength) {
        const auto bytes = Read(length == kLongLength ? 2 : 8);
        if (!bytes) return std::nullopt;
        length = 0;
        for (const char byte : *bytes) length = length << 8 | std::uint8_t(byte);
    }
    auto payload = Read(length);
    if (!payload) return std::nullopt;
    return std::pair{Opcode((*head)[0] & 0x0f), std::move(*payload)};
}

bool WireClient::Write(std::string_view bytes) {
    const std::scoped_lock lock(writing);
    return send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL) == std::ssize(bytes);
}

void WireClient::SetPatience(std::chrono::milliseconds patience) { SetTimeouts(descriptor, patience); }

void WireClient::HangUp() { shutdown(descriptor, SHUT_RDWR); }

void WireClient::GoDeaf() {
    deafened = true;
    shutdown(descriptor, SHUT_RD);
}

std::optional<std::string> WireClient::Read(std::size_t count) {
    std::string bytes(count, '\0');
    if (count > 0 && recv(descriptor, bytes.data(), count, MSG_WAITALL) != ssize_t(count)) return std::nullopt;
    return bytes;
}

}  // namespace palisk
