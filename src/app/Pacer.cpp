/*
 * Sleeps to a sixty-a-second schedule and tells for each frame whether to draw it.
 */
#include "app/Pacer.h"

#include <thread>

#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace palisk {

bool Pacer::WaitForFrame() {
    constexpr auto kFrame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(Time::kFrame));
    std::this_thread::sleep_until(due);
    const Clock::time_point now = Clock::now();
    due = std::max(due, now - kMaxUndrawn * kFrame) + kFrame;

    const bool behind = due <= now && undrawn < kMaxUndrawn;
    const int rateLimit = Application::targetFrameRate;
    // At a limit of 30, 1 * 30 < 60 skips one frame and 2 * 30 draws the next.
    const bool tooSoon = rateLimit > 0 && (undrawn + 1) * rateLimit < 60;
    undrawn = behind || tooSoon ? undrawn + 1 : 0;
    return undrawn == 0;
}

}  // namespace palisk
