/*
 * Turns the last colon of the helper's text into a point, so 01:30:00 becomes 01:30.00.
 */
#pragma once

#include <string>

#include "framework/text/TextUtils.h"

namespace palisk {

/// 90 s gives 01:30.00
inline std::string FormatMissionTime(float seconds) {
    std::string text = InterfaceHelper::FormatTimeFromSeconds(seconds);
    text[text.rfind(':')] = '.';
    return text;
}

}  // namespace palisk
