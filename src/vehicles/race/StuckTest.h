#pragma once

#include "engine/core/Maths.h"
#include "engine/core/Time.h"

namespace palisk {

/// Looks every so often whether something has got anywhere since the last look that found it moving.
struct StuckTest {
    float sourceStuckDuration = 1;              // seconds between looks
    float stuckDuration = sourceStuckDuration;  // seconds to the next
    float resetDistance = 1.5f;                 // metres that count as standing still
    Vec3 stuckPosition;

    /// Once a frame. True at a look that finds it stuck.
    bool Update(Vec3 position) {
        if (!Time::CountDown(stuckDuration)) return false;
        stuckDuration = sourceStuckDuration;
        if (Distance(stuckPosition, position) <= resetDistance) return true;
        stuckPosition = position;
        return false;
    }
};

}  // namespace palisk
