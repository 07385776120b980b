/*
 * Asks Screen for the width and height anew on each call.
 */
#include "framework/screen/ScreenUtils.h"

#include "engine/platform/Screen.h"

namespace palisk {

Vec2 ScreenUtils::GetScreenResolution() { return Vec2(Screen::Width(), Screen::Height()); }

}  // namespace palisk
