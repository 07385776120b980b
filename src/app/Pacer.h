#pragma once

#include <chrono>

namespace palisk {

/// Holds the loop to sixty frames a second. A slow machine skips drawing, not frames, up to a limit; beyond that the
/// game slows down.
class Pacer {
public:
    /// Sleeps until the next frame is due, and tells whether there is time to draw it.
    bool WaitForFrame();

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int kMaxUndrawn = 5;  // frames in a row

    Clock::time_point due = Clock::now();
    int undrawn = 0;
};

}  // namespace palisk
