#pragma once

#include <atomic>
#include <thread>
#include <vector>

namespace palisk {

/// The worst that a home network might do to the web server on this machine, for as long as the object lives:
/// 200 connections that say nothing or nonsense, a client that floods, and one that asks but never reads.
/// Each comes back as soon as it is thrown out.
class Siege {
public:
    static constexpr int kJunkConnections = 200;

    explicit Siege(int serverPort);

    // Connections made so far.
    std::atomic<int> junk = 0;
    std::atomic<int> floods = 0;
    std::atomic<int> deafClients = 0;

private:
    void SendJunk(std::stop_token stop);
    void Flood(std::stop_token stop);
    void AskWithoutReading(std::stop_token stop);

    int port;
    std::vector<std::jthread> threads;
};

}  // namespace palisk
