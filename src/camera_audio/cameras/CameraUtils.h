#pragma once

#include "engine/core/Maths.h"

namespace palisk {

class CameraUtils {
public:
    enum class SplitScreenModes { None, Horizontal, Vertical };

    static inline SplitScreenModes splitScreenMode = SplitScreenModes::None;
    static inline bool splitVertical = false;  // two views side by side

    /// The viewport of view `aView` (from 1) among `aCount`; the whole screen for numbers outside 1 to 4.
    static Rect GetRect(int aView, int aCount);
};

}  // namespace palisk
