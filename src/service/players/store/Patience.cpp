#include "service/players/store/Patience.h"

#include <algorithm>
#include <thread>

namespace palisk::store {

void Patience::FrameWaits(bool waits) {
    frameWaitsSince = waits ? std::chrono::steady_clock::now().time_since_epoch().count() : 0;
}

int Patience::WhileBusy(void* of, int tries) {
    Patience& patience = *static_cast<Patience*>(of);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0) patience.busySince = now;
    auto deadline = patience.busySince + kBusyWait;
    if (const std::int64_t frame = patience.frameWaitsSince; frame != 0) {
        const std::chrono::steady_clock::time_point waits{std::chrono::steady_clock::duration(frame)};
        deadline = std::min(deadline, waits + kLongestHold);
    }
    if (patience.held) return 0;
    if (now >= deadline) {
        // Not for a purchase that the frame gave up on soon, which a short hold refuses too.
        patience.held = now >= patience.busySince + kBusyWait;
        return 0;
    }
    std::this_thread::sleep_for(kNap);
    return 1;
}

}  // namespace palisk::store
