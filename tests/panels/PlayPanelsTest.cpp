/*
 * Checks how the panels behave during play: pausing, switching posts, the low-health alarm, the
 * briefing, the tutorial and the overlays of single players. Each test starts from what PanelRig
 * leaves, with the panels hidden and the mission created, and enters the game by Begin or by
 * Interface calls. It then reads the phones' views, the mission's counters and the panels'
 * visibility. Where timing matters, waits end shortly before and shortly after the expected
 * moment.
 */
#include "camera_audio/audio/Audio.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UiRect.h"
#include "framework/game/Game.h"
#include "framework/settings/Settings.h"
#include "panels/PanelRig.h"
#include "panels/game/PlayerPanelScript.h"

namespace palisk::test {
namespace {

// Adds no elements of its own and counts the calls of ShowElements, which leaves the behaviour of
// the base class to be tested.
struct BareOverlay : PlayerPanelScript {
    int showings = 0;

    void PrepareElements() override {}
    void RefreshElements() override {}
    void ShowElements() override { ++showings; }
    void UpdateElements() override {}
};

}  // namespace
}  // namespace palisk::test

namespace palisk {
REGISTER_CLASS(test::BareOverlay, PlayerPanelScript);
}

namespace palisk::test {
namespace {

class Play : public PanelRig {
protected:
    static Ref<BareOverlay> AddOverlay(Rect view) {
        // The component goes on the Overlay object first, because the panel created next is
        // expected to carry it.
        At("GamePanel/Players/Overlay")->GetOrAddComponent<BareOverlay>();
        return Interface::CreatePlayerPanel("Player0", view).As<BareOverlay>();
    }
    static void Begin() {
        Interface::Game();
        RunSeconds(1.1f);
    }
};

TEST_F(Play, PauseAndResumeActivateNothingAgain) {
    Begin();
    EXPECT_EQ(second.View(), "GameDrag");
    Choose(second, "pause");
    // The second phone is not the master, and its request leaves the game running.
    EXPECT_FALSE(Game::state.paused);

    master.Tap("pause");
    // The phone's tap waits for a frame, and this call runs it, so both requests meet there and
    // must add up to one pause, not to a pause and a resume.
    Tap(Key::P);  // released in the same frame
    Choose(second, "submit", "resume");
    Tap(Key::Escape);
    // Neither the second phone's "resume" nor Escape has ended the pause.
    EXPECT_EQ(Time::Scale(), 0);
    EXPECT_EQ(second.View(), "Pause");

    Choose(master, "submit", "resume");
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(second.View(), "GameDrag");
    EXPECT_EQ(mission->activations, 1);
}

TEST_F(Play, PauseIsRefusedWhileNotAllowedAndAfterTheEnd) {
    Begin();
    Game::state.pauseAllowed = false;
    Tap(Key::P);
    // Allowed again, so that the next refusal can come only from the finished state.
    Game::state.pauseAllowed = true;
    mission->state = Challenges::States::Finished;
    Tap(Key::Escape);
    EXPECT_FALSE(Game::state.paused);
    EXPECT_EQ(mission->state, Challenges::States::Finished);
}

TEST_F(Play, OnlyTheFirstChoiceOfAPauseCounts) {
    Begin();
    Tap(Key::P);
    // The first "quit" starts the fade. The second must not start another, and "resume" must not
    // bring the game panel back.
    for (const char* choice : {"quit", "quit", "resume"}) Choose(master, "submit", choice);
    EXPECT_EQ(CountLogged("Fade received: FadeToBlack"), 1);
    EXPECT_FALSE(IsShown("GamePanel"));
}

TEST_F(Play, OnlyAPhoneWithAPostSwitchesAndOnlyToARealOne) {
    mission->posts[second.Device()] = 1;
    Begin();
    Choose(master, "switch");
    Choose(master, "switchposition", "2");
    EXPECT_EQ(master.View(), "GameDrag");
    EXPECT_EQ(mission->posts.size(), 1u);

    Choose(second, "switch");
    // Not a number, just outside the posts on either side, empty, and too large for an int.
    // SwitchPost in the mission accepts whatever it gets, so these must be stopped before they
    // reach it.
    for (const char* text : {"x", "0", "5", "", "99999999999"}) Choose(second, "switchposition", text);
    EXPECT_EQ(second.View(), "SwitchMember");
    Choose(second, "switchposition", "4");
    EXPECT_EQ(second.View(), "GameDrag");
    EXPECT_EQ(mission->posts[second.Device()], 4);
}

TEST_F(Play, AlarmSoundsWhileTheTargetIsLowButStanding) {
    Begin();
    // The order matters: 0.2 is silent when reached from above but keeps the alarm going after
    // 0.19, and 0.21 ends it. At 0 the target has fallen. The flag is compared with a count, so
    // true means exactly one source.
    for (const auto& [health, sounds] :
         {std::pair{0.2f, false}, {0.19f, true}, {0.2f, true}, {0.21f, false}, {0.1f, true}, {0, false}}) {
        mission->targetHealth = health;
        RunFrames(2);
        EXPECT_EQ(Audio::FindAudioSource("IndicatorAlarm_SFX").size(), sounds) << health;
    }
}

TEST_F(Play, ASkippedBriefingLeavesTheGameCurrentAndTheNextOneWhole) {
    Panel("CinematicPanel")->OnSequenceSkipped.Add(mission.get(), [] {
        Interface::Cinematic(false);
        Interface::Game();
    });
    Interface::Cinematic(true);
    RunSeconds(2);
    EXPECT_EQ(master.View(), "GameAlternative");
    Tap(Key::Return);
    EXPECT_EQ(Interface::instance->currentPanel, "GamePanel");
    EXPECT_TRUE(Audio::FindAudioSource("Decoding_SFX").empty());

    Interface::HideAllPanels();
    Interface::Cinematic(true);
    // No key is pressed this time. The briefing ends by itself between 10.5 and 11.2 seconds, so
    // nothing left over from the skipped one cuts it short.
    RunSeconds(10.5f);
    EXPECT_FALSE(IsShown("GamePanel"));
    RunSeconds(0.7f);
    EXPECT_TRUE(IsShown("GamePanel"));
}

TEST_F(Play, TheTutorialRunsOverTheResumedGame) {
    Settings::gameSpecifics.Tutorials = true;
    Begin();
    Tap(Key::P);
    RunSeconds(1);
    Click("PausePanel/BarBottom/ResumeButton");
    RunSeconds(16.5f);
    EXPECT_TRUE(IsShown("TutorialPanel/Comment") && IsShown("GamePanel"));
    RunSeconds(1);
    // The setting has turned itself off with the end of the tutorial.
    EXPECT_FALSE(IsShown("TutorialPanel") || Settings::gameSpecifics.Tutorials);
    EXPECT_EQ(Interface::instance->currentPanel, "GamePanel");
}

TEST_F(Play, OverlaysAreLaidOutOn1080UnitsAndCoverTheirViewAtAnyShapeOfWindow) {
    const auto overlay = AddOverlay({0, 0.5f, 1, 0.5f});
    Begin();
    for (const auto& [width, canvas] : {std::pair{1280, Vec2(1920, 1080)}, {1680, {2520, 1080}}, {960, {1920, 1440}}}) {
        SCOPED_TRACE(width);
        Screen::SetResolution(width, 720, false);
        RunFrames(1);
        const float frameWidth = float(width) / 720 * 1080;
        const Ref<UiRect> rect = UiRect::Of(overlay->Object());
        EXPECT_LT(Distance(rect->position, Vec2(0, 540)), 0.01f);
        // The overlay is scaled by 0.5, so its own size is double what it covers: at a width of
        // 1280, 3840 by 1080 units cover 1920 by 540. At 960 the frame is 1440 wide, and the scale
        // of Players, 4/3, stretches it to the canvas's 1920.
        EXPECT_LT(Distance(rect->Area().Size(), Vec2(2 * frameWidth, 1080)), 0.01f);
        EXPECT_EQ(overlay->Object()->LocalScale().x, 0.5f);

        // On the canvas, which grows taller than 1080 in a narrow window, it covers the upper half.
        const float frameScale = At("GamePanel/Players")->LocalScale().x;
        EXPECT_LT(Distance(rect->CanvasPosition(), Vec2(0, canvas.y / 2)), 0.01f);
        EXPECT_LT(Distance(rect->Area().Size() * 0.5f * frameScale, Vec2(canvas.x, canvas.y / 2)), 0.01f);
    }
    Interface::ClearPlayerPanels();
    RunFrames(1);
    EXPECT_FALSE(overlay);
    // The Overlay object that new panels are made from stays.
    EXPECT_EQ(At("GamePanel/Players")->ChildCount(), 1);
}

TEST_F(Play, GetReadyIsAnnouncedOnceEvenAfterAPauseInItsLastSecond) {
    const auto overlay = AddOverlay({0, 0, 1, 1});
    int announced = 0;
    overlay->OnSequenceSkipped.Add(mission.get(), [&] { ++announced; });
    Interface::Game();
    RunSeconds(7.5f);
    EXPECT_EQ(overlay->showings, 1);
    EXPECT_EQ(announced, 0);
    // The first round carries the clock past the announcement; the second shows that another
    // resume does not repeat it.
    for (int pause = 0; pause < 2; ++pause) {
        Tap(Key::P);
        Choose(master, "submit", "resume");
        RunSeconds(1.1f);
        EXPECT_EQ(announced, 1);
    }
}

TEST_F(Play, AnOverlayFadeOutlivesTheCleanUpOfTheLast) {
    const auto overlay = AddOverlay({0, 0, 1, 1});
    Begin();
    int ended = 0;
    overlay->Fade("Respawn", [&] { ++ended; });
    // Stops in the frame of the callback, so that the second fade starts while the first may still
    // have cleaning up to do.
    ASSERT_TRUE(RunUntil([&] { return ended == 1; }, 1));
    overlay->Fade("Respawn", [&] { ++ended; });
    RunSeconds(0.6f);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(overlay->Object()->Require("Fade")->IsActive());
}

}  // namespace
}  // namespace palisk::test
