/*
 * Checks how slow motion, pauses and cheats share the time scale and the physics step. The
 * TimeLord tests compare both with the step read right after booting; the last one steps a blinker
 * through its whole run.
 */
#include "framework/debug/Cheats.h"
#include "framework/time/Blinker.h"
#include "framework/time/TimeLord.h"
#include "support/GameFixture.h"

namespace palisk::test {
namespace {

TEST(TimeLord, SlowMotionEasesInStandsStillInAPauseAndScalesThePhysicsStep) {
    BootManagers();
    const float step = Time::FixedStep();
    TimeLord::Manipulate(0.1f, 0.2f, TimeLord::EaseTypes::In);
    RunSeconds(0.1f);
    // Halfway through a sine ease from 1 to 0.1: 1 - 0.9 * (1 - cos(45°)) = 0.736.
    EXPECT_NEAR(Time::Scale(), 0.736f, 0.001f);

    Game::Pause();
    // The second pause must not store the scale of 0 as the one to return to, and a single
    // UnPause() ends both.
    Game::Pause();
    RunSeconds(1);
    EXPECT_EQ(Time::Scale(), 0);
    Game::UnPause();
    EXPECT_NEAR(Time::Scale(), 0.736f, 0.001f);

    RunSeconds(0.15f);
    EXPECT_EQ(Time::Scale(), 0.1f);
    EXPECT_FLOAT_EQ(Time::FixedStep(), step / 10);
    EXPECT_TRUE(TimeLord::Instance()->TimeManipulations().empty());

    Cheats::Initialize();
    TapKey(Key::KeypadPlus);  // goes by way of a time scale of 0
    RunSeconds(0.6f);
    EXPECT_EQ(Time::Scale(), 2);
    EXPECT_FLOAT_EQ(Time::FixedStep(), step * 2);
    TapKey(Key::KeypadEnter);
    EXPECT_EQ(Time::FixedStep(), step);
}

TEST(TimeLord, AResetDuringAPauseTakesEffectWhenThePauseEnds) {
    BootManagers();
    const float step = Time::FixedStep();
    TimeLord::Manipulate(0.1f, 0.2f, TimeLord::EaseTypes::In);
    RunSeconds(1);
    Game::Pause();
    TimeLord::ResetTime();
    RunFrames(2);
    EXPECT_EQ(Time::Scale(), 0);

    Game::UnPause();
    RunFrames(1);
    // Back to 1 and not to 0.1, the scale at which the pause began.
    EXPECT_EQ(Time::Scale(), 1);
    EXPECT_EQ(Time::FixedStep(), step);
}

TEST(TimeLord, StepsOnlyTheBlinkersThatAskForIt) {
    BlinkerTemplates::Template stepped = BlinkerTemplates::PickUp();
    const auto idle = TimeLord::CreateBlinker(stepped);
    stepped.autoUpdate = true;
    const auto blinker = TimeLord::CreateBlinker(stepped);
    EXPECT_EQ(blinker->GetTotalTime(), 10.25f);

    int blinks = 0;
    bool wasOn = false;
    ASSERT_TRUE(RunUntil([&] {
        // Counts changes from off to on: exchange stores the present state and returns the
        // previous one.
        blinks += !std::exchange(wasOn, blinker->State()) && blinker->State();
        return !blinker->active;
    }));
    EXPECT_EQ(blinks, 3 + 5 + 7);
    // The idle blinker was made before autoUpdate was set, so its delay has not run down.
    EXPECT_EQ(idle->startDelay, 3);
}

}  // namespace
}  // namespace palisk::test
