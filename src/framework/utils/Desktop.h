// The keyboard, mouse and clipboard of the machine that runs the game.
#pragma once

#include <string_view>

#include "engine/core/Maths.h"
#include "engine/core/Routine.h"

namespace palisk::Utils {

/// Game seconds, cut short by the Space key.
Routine WaitForSecondsSkippable(float seconds);
/// -0.5..0.5 across the screen.
Vec3 GetNormalizedMousePosition();
void CopyTextToClipboard(std::string_view text);

}  // namespace palisk::Utils
