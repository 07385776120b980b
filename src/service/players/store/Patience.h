#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace palisk::store {

/// How long a statement on the players' file waits for another program that holds it: kBusyWait from its first try,
/// and no longer than kLongestHold past the moment that the frame began to wait for the disk. So a purchase that holds
/// the frame is refused soon rather than late, and so is whatever is written before it. Once a statement has given up,
/// the file counts as held: the next ones try once, without waiting, until one goes through, so that a long hold costs
/// only the first write its wait, and a phone that registers behind another hears as soon.
///
/// Statements run on one thread at a time, the start's and then the writer's, and only that thread asks WhileBusy. The
/// frame tells FrameWaits from its own thread, without a lock, as a busy wait must never stand in the frame's way.
class Patience {
public:
    static constexpr std::chrono::milliseconds kBusyWait{2000};    // for another program's lock, from the first try
    static constexpr std::chrono::milliseconds kLongestHold{100};  // past the frame's first moment of waiting

    /// From the frame: it begins to wait for the disk, or it goes on.
    void FrameWaits(bool waits);
    /// SQLite's busy handler, given the Patience: non-zero to try again, after a nap.
    static int WhileBusy(void* patience, int tries);
    /// From the thread of the statements: one went through, so the file is no longer held.
    void GotThrough() { held = false; }

private:
    static constexpr std::chrono::milliseconds kNap{1};  // between tries

    std::chrono::steady_clock::time_point busySince;  // the statement's first try
    bool held = false;                                // a statement gave up, and none has gone through since
    std::atomic<std::int64_t> frameWaitsSince = 0;    // in steady nanoseconds; 0 while the frame does not wait
};

}  // namespace palisk::store
