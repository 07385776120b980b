#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "phones/WireClient.h"

namespace palisk {

/// What came of a phone's hello.
struct Arrival {
    bool seated = false;
    std::string token;    // the one that the welcome brought, or the one that the phone came with
    std::string refusal;  // the reason of a "refused", or "closed" when the game hung up first
};

/// Upgrades, says hello with these members and, when the game offers a choice and a nickname is given, registers. Reads
/// until the game seats or refuses the phone, or hangs up; the client's patience bounds each wait.
Arrival Arrive(WireClient& phone, std::vector<JsonMember> hello, std::string_view nickname = {});

/// Calls from 127.0.0.`host` (as WireClient counts hosts) again and again until the phone is seated or the patience has
/// run out, as a person would who keeps trying; the seated client, or null.
std::unique_ptr<WireClient> ArriveWithin(int port, int host, const std::vector<JsonMember>& hello,
                                         std::string_view nickname, std::chrono::milliseconds patience);

/// A seated phone on a real socket that plays as a thumb does, for as long as it lives: a touch drag 60 times a second
/// and a ping every 50 ms, whose round trips it keeps. Two threads of its own, one writing and one reading.
class SteadyPhone {
public:
    using Clock = std::chrono::steady_clock;
    // A little off the frame, so that the sends sweep over every phase of it in a few seconds.
    static constexpr auto kTouchInterval = std::chrono::microseconds(16'600);
    static constexpr int kTouchesPerPing = 3;  // a ping every 50 ms

    struct Figures {
        std::vector<double> roundTrips;  // milliseconds, from ping to pong
        int lost = 0;                    // pings that no pong answered
        bool unseated = false;           // the game hung up or replaced the phone

        /// The `share` quantile of the round trips; pings that no pong answered count as endless.
        double Quantile(double share) const;
    };

    /// Throws std::runtime_error when the game does not seat it.
    SteadyPhone(int port, std::vector<JsonMember> hello, std::string_view nickname, int host = 1);
    ~SteadyPhone();

    const std::string& Token() const { return token; }
    bool IsSeated() const { return seated; }

    /// Falls silent as when its Wi-Fi goes, leaving the line open at the game's end until the phone is destroyed.
    void LoseWifi();

    /// Starts a new window of figures.
    void Begin();
    /// What the pings sent since Begin came to. It waits up to `patience` for late pongs, then counts the rest lost.
    Figures End(std::chrono::milliseconds patience);

private:
    void Talk(std::stop_token stop);
    void Listen();

    WireClient client;
    std::string token;
    std::atomic<bool> seated = false;
    std::mutex mutex;
    int nextPing = 0;
    int firstPing = 0;                            // of the window
    std::map<int, Clock::time_point> unanswered;  // by ping
    std::vector<double> roundTrips;
    std::jthread listener;
    std::jthread talker;
};

}  // namespace palisk
