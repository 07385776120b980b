// What several panels have in common.
#pragma once

#include "engine/core/Component.h"

namespace palisk {

class zAirConsoleUser;

/// Acts on "AudioToggleButton", "QualityToggleButton", "FullscreenButton" and "BrandingButton", with their sound.
void PressOptionButton(const std::string& buttonName);

/// Whether the controller service's bar covers the top of the screen, so that a panel must move its content down.
bool NeedsRoomForBar();

/// Writes who the others are waiting for into "WaitingForPlayers/Text" of a panel and plays that child's tweens.
/// False, and nothing is shown, without a master who has a nickname or without the child.
bool ShowWaitingForMaster(Ref<SceneObject> panel, const zAirConsoleUser* master);

}  // namespace palisk
