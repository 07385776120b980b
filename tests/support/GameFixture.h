// Boots the real game for a test: the title's own first scene, on a fresh data folder. The assets must be cooked.
//
//     TEST(Missions, TheFirstOneStarts) {
//         BootGame("sniper", QuickStartOf("Mission1"));
//         ASSERT_TRUE(RunUntilSceneReady());
//     }
#pragma once

#include "engine/input/Key.h"
#include "framework/game/Game.h"
#include "harness/Harness.h"

namespace palisk::test {

using Configure = std::function<void(GameHelpersData&)>;

/// Starts as the program does. `configure` changes the start-up switches before the first frame.
/// On return the scene flow has begun its first load, and scripted phones may join.
void BootGame(std::string_view title = "sniper", const Configure& configure = {});

/// The same without the scene flow: the root's managers and the game list run, in a scene that is otherwise empty,
/// and no panel shows. For tests that build their own scene.
void BootManagers(std::string_view title = "sniper", const Configure& configure = {});

/// Straight into one challenge, in place of the menu.
Configure QuickStartOf(std::string challenge);

/// Steps until the load under way has ended and its challenge is current.
bool RunUntilSceneReady();
/// Steps until the interface shows that panel.
bool RunUntilPanel(std::string_view panel, float seconds = 30);

/// Presses a key for a frame, then runs the frame that sees its release.
void TapKey(Key key);

}  // namespace palisk::test
