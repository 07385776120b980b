/*
 * Counts drawn frames over windows of at least kTimePeriod milliseconds and turns each window into
 * a rate, from which the minimum, maximum and average follow.
 */
#include "framework/debug/FPSCounter.h"

#include "engine/core/Frame.h"
#include "framework/game/Game.h"

namespace palisk {
namespace {

double Milliseconds() { return Time::PreciseRealNow() * 1000; }

}  // namespace

REGISTER_MANAGER(FPSCounter);

void FPSCounter::OnManagerCreate() {
    min = INT_MAX;
    drawnBefore = Frame::DrawnCount();
    nextMilliseconds = Milliseconds() + kTimePeriod;
}

void FPSCounter::OnFrame() {
    // Brought up to date before the focus test, so that frames drawn without focus are not added
    // later.
    const int drawn = Frame::DrawnCount() - std::exchange(drawnBefore, Frame::DrawnCount());
    if (!Game::state.focus) return;
    frameCount += drawn;
    if (Milliseconds() <= nextMilliseconds) return;

    // The divisor is the time since the window began, overrun included: 30 frames in 500 ms give
    // 30 / 500 * 1000 = 60.
    now = int(frameCount / (Milliseconds() - nextMilliseconds + kTimePeriod) * 1000);
    nextMilliseconds = Milliseconds() + kTimePeriod;
    frameCount = 0;

    // The first window holds the start-up, so it counts for neither the minimum nor the average.
    if (max != 0) min = std::min(min, now);
    max = std::max(max, now);
    if (min == INT_MAX) return;
    tally += now;
    avg = int(tally / ++entries);
}

std::string FPSCounter::ToFullString() {
    // Until the first entry min is still INT_MAX, which must not be shown.
    if (entries == 0) return "Min: 00.00 Max: 00.00 Now: 00.00 Avg: 00.00";
    return fmt::format("Min: {}.00 Max: {}.00 Now: {}.00 Avg: {}.00", min, max, now, avg);
}

}  // namespace palisk
