#pragma once

#include "engine/core/Maths.h"

namespace palisk {

class ScreenUtils {
public:
    /// The pixels that the game draws into: the window's, not the monitor's.
    static Vec2 GetScreenResolution();
    static void GetScreenResolution(Vec2& aVector2) { aVector2 = GetScreenResolution(); }
};

}  // namespace palisk
