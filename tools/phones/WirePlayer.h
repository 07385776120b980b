#pragma once

#include <chrono>
#include <string>
#include <thread>

namespace palisk {

/// A phone on a real socket and a thread of its own. It joins, and once it is welcomed, as the page waits to be, drags
/// its thumb, 60 messages a second, until it is destroyed. Each message has two more members: "count", from 0, and
/// "sent", in ticks of Clock. One that is not welcomed sends nothing.
class WirePlayer {
public:
    using Clock = std::chrono::steady_clock;

    /// `number`, 0 to 3, is its nickname and spreads the players over the frame.
    WirePlayer(int port, const std::string& roomCode, int number);

private:
    std::jthread thread;
};

}  // namespace palisk
