#pragma once

#include <climits>

#include "framework/managers/Manager.h"

namespace palisk {

/// Counts drawn frames a second over windows of half a second, while the game has the focus.
class FPSCounter : public Manager<FPSCounter, Lifetime::Run> {
public:
    static inline int min = INT_MAX;
    static inline int max = 0;
    static inline int now = 0;  // of the last finished window
    static inline int avg = 0;

    static std::string ToFullString();

private:
    static constexpr double kTimePeriod = 500;  // milliseconds in a window

    void OnManagerCreate() override;
    void OnFrame() override;

    static inline std::int64_t tally = 0;
    static inline int entries = 0;
    int frameCount = 0;
    int drawnBefore = 0;
    double nextMilliseconds = 0;
};

}  // namespace palisk
