// What the garage's panels have in common.
#pragma once

#include "panels/setup/SetUpPanelScript.h"

namespace palisk::GaragePanels {

/// Unless it is playing already.
void PlayMusic();
/// Shows what the player now has in that slot on the preview kart.
void Preview(const UserPtr& user, SetUpPanelScript::Slot slot);
/// Loads the chosen race. `master` may be null.
void StartRace(const UserPtr& master);
/// The status line of a count-down.
std::string StartingIn(int seconds);
/// Stops a name plate's tweens, shown or not, and gives its "Animation_Dummy" that height.
void ResetIcon(Ref<SceneObject> plate, float height);

inline constexpr const char* defaultText = "Waiting for players";

}  // namespace palisk::GaragePanels
