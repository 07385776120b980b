/*
 * Plays from the menu into a mission and back with the phone service switched off, feeding mouse
 * and keyboard input instead. Each click first waits for its button, so the sequence keeps pace
 * with the game's own panels.
 */
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "framework/interface/Interface.h"
#include "sniper/Battlefield.h"

namespace palisk::test {
namespace {

/// Once it shows and has come to rest.
void Click(std::string_view panel, std::string_view name) {
    const Ref<SceneObject> button = Interface::Get(panel)->FindDeep(name);
    ASSERT_TRUE(RunUntil([&] { return button->IsActive(); })) << name;
    RunSeconds(2);
    const Ref<UiRect> rect = UiRect::Of(button);
    // Position and centre are in canvas units; the canvas scale turns them into the coordinates
    // that the mouse input takes.
    Input::FeedMouseMove((rect->CanvasPosition() + rect->Area().Center()) * Interface::instance->canvas->Scale());
    TapKey(Key::MouseLeft);
}

}  // namespace

TEST(WithoutPhones, MouseAndKeyboardLeadFromTheMenuThroughAMissionAndBack) {
    BootGame("sniper", [](GameHelpersData& switches) { switches.airConsoleEnabled = false; });
    Click("MenuPanel", "StartGameButton");
    ASSERT_TRUE(RunUntilPanel("MissionsPanel"));
    RunSeconds(3);
    TapKey(Key::Space);
    Click("CustomizeTeamPanel", "DoneButton");
    Click("CinematicPanel", "SkipButton");
    // Wait for a first enemy, so that the victory is forced on a mission that is under way.
    ASSERT_TRUE(RunUntil([] { return !Enemies::Ensure().allEnemies.empty(); }));

    Challenges::CheatEndVictory();
    Click("ResultsPanel", "ContinueButton");
    EXPECT_TRUE(RunUntilPanel("MissionsPanel"));
}

}  // namespace palisk::test
