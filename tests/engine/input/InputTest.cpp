/*
 * Feeds raw key and stick events, runs frames and compares the resulting button and axis state,
 * which changes when a frame runs and not when an event is fed.
 */
#include "engine/input/Input.h"

#include "harness/Harness.h"

namespace palisk::test {
namespace {

TEST(Input, EdgesLastOneFrameAndATapIsNotLost) {
    const auto state = [] {
        return std::tuple(Input::GetButtonDown("Skip"), Input::GetButton("Skip"), Input::GetButtonUp("Skip"));
    };
    const struct {
        std::vector<bool> events;
        std::tuple<bool, bool, bool> downHeldUp;
    } frames[] = {
        {{true}, {true, true, false}},   {{true}, {false, true, false}},  // the keyboard's auto-repeat
        {{false}, {false, false, true}}, {{true, false}, {true, false, true}}, {{}, {false, false, false}},
    };
    // In the fourth frame the key goes down and up between two frames, so the down and up edges
    // both show although the button is not held.
    for (const auto& frame : frames) {
        const auto before = state();
        for (bool held : frame.events) Input::FeedKey(Key::Return, held);
        EXPECT_EQ(state(), before);
        RunFrames(1);
        EXPECT_EQ(state(), frame.downHeldUp);
    }
    EXPECT_THROW(Input::GetButton("Skpi"), std::invalid_argument);
}

TEST(Input, AxesEaseWithKeysAndFollowTheStickBeyondItsDeadZone) {
    Input::FeedKey(Key::D, true);
    RunFrames(10);
    // Ten frames of 1/60 s reach 0.5, a climb of 3 a second.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-3f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);

    Input::FeedKey(Key::D, false);
    Input::FeedKey(Key::LeftArrow, true);
    RunFrames(1);
    // Easing back from 0.5 at that rate would leave about 0.45 after one frame, so a change of
    // direction has to drop the old value.
    EXPECT_LT(Input::GetAxis("Horizontal"), 0);

    Input::FeedKey(Key::LeftArrow, false);
    Input::FeedStick({0.1f, -1});
    RunFrames(2);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -1);
    Input::FeedStick({});
}

}  // namespace
}  // namespace palisk::test
