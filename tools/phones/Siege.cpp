#include "phones/Siege.h"

#include "phones/WireClient.h"
#include "service/transport/Connection.h"

namespace palisk {
namespace {

using namespace std::chrono_literals;

// Hosts of the loopback network. The junk needs several, or the limit for one address would turn most of it away.
constexpr int kFloodHost = 2;
constexpr int kDeafHost = 3;
constexpr int kFirstJunkHost = 10;
constexpr int kJunkHosts = 8;

void (*const kJunk[])(WireClient&) = {
    [](WireClient&) {},
    [](WireClient& client) { client.Write("GET / HTTP/1.1\r\nHost: half a requ"); },
    [](WireClient& client) { client.Write(std::string(20'000, '\xfe')); },
    [](WireClient& client) { client.Upgrade(); },
    [](WireClient& client) {
        client.Upgrade();
        client.Send(std::string(1000, '['));
        client.Send(Packet("hello", {{"code", "0000"}, {"token", "guess"}}));
    },
};

}  // namespace

Siege::Siege(int serverPort) : port(serverPort) {
    for (const auto attack : {&Siege::SendJunk, &Siege::Flood, &Siege::AskWithoutReading})
        threads.emplace_back([this, attack](std::stop_token stop) { (this->*attack)(stop); });
}

void Siege::SendJunk(std::stop_token stop) {
    std::vector<std::optional<WireClient>> clients(kJunkConnections);
    while (!stop.stop_requested()) {
        for (int i = 0; i < kJunkConnections; ++i) {
            if (clients[i] && clients[i]->DiscardReceived()) continue;
            kJunk[i % std::size(kJunk)](clients[i].emplace(port, kFirstJunkHost + i % kJunkHosts));
            ++junk;
        }
        std::this_thread::sleep_for(100ms);
    }
}

void Siege::Flood(std::stop_token stop) {
    // The dearest packet that needs no room code: it is long, and it is answered.
    const std::string ping = Packet("ping", {{"sent", Json::Array(std::vector<Json>(450, 1))}});
    while (!stop.stop_requested()) {
        WireClient client(port, kFloodHost);
        client.Upgrade();
        ++floods;
        while (!stop.stop_requested() && client.Send(ping)) client.DiscardReceived();
    }
}

void Siege::AskWithoutReading(std::stop_token stop) {
    const std::string ping = Packet("ping", {{"sent", std::string(980, 'x')}});
    while (!stop.stop_requested()) {
        WireClient client(port, kDeafHost);
        client.Upgrade();
        ++deafClients;
        while (!stop.stop_requested() && client.Send(ping)) std::this_thread::sleep_for(5ms);  // within the rate
    }
}

}  // namespace palisk
