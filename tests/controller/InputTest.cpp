/*
 * Feeds a phone's messages to the input object and checks the button flags, the shake and the
 * touch that game code reads from it. Time moves only through EndFrames(), so the number of frames
 * between two messages is exact. Messages come from outside, so tests also send unknown entries
 * and malformed data, which must leave the state as it was.
 */
#include "controller/players/zAirConsoleInput.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

class InputTest : public testing::Test {
protected:
    // Clear() comes first, so that flags lasting one frame are dropped before the next begins. A
    // count of 0 does nothing and keeps the next message in the same frame.
    void EndFrames(int count) {
        for (int i = 0; i < count; ++i) {
            input.Clear();
            RunFrames(1);
        }
    }
    /// Down, held, up and double, as "DH-2".
    std::string Flags(std::string_view entry) const {
        return {input.GetButtonDown(entry) ? 'D' : '-', input.GetButton(entry) ? 'H' : '-',
                input.GetButtonUp(entry) ? 'U' : '-', input.GetButtonDouble(entry) ? '2' : '-'};
    }
    void Touch(std::string_view state, float x, float y) {
        input.Process("Unknown", Json::Object({{"state", state}, {"x", x}, {"y", y}}).Dump());
    }

    zAirConsoleInput input{1};
    // Refers into input and is therefore declared after it. Being const, it is for reading only.
    const zAirConsoleInput::TouchData& touch = input.touchData;
};

TEST_F(InputTest, FlagsFollowPressesAndReleases) {
    struct Step {
        int framesLater;
        const char* message;
        const char* flags;
    };
    // A second press counts as double when it comes soon: 11 frames after the last one it does, 13
    // or 32 frames after it does not. The double flag stays while the button is held, and a press
    // and release in one frame show both D and U.
    const Step steps[] = {{30, "fire", "DH--"}, {1, "left", "-H--"},    {1, "fire-up", "--U-"},
                          {9, "fire", "DH-2"},  {30, "left", "-H-2"},   {1, "fire-x-up", "--U-"},
                          {1, "fire", "DH--"},  {0, "fire-up", "D-U-"}, {13, "fire", "DH--"}};
    for (const Step& step : steps) {
        EndFrames(step.framesLater);
        input.Process(step.message, "");
        EXPECT_EQ(Flags("fire"), step.flags) << "step " << &step - steps;
    }
}

TEST_F(InputTest, OnlyKnownEntriesKeepTheirData) {
    for (const char* entry : {"fire1", "fire2", "brake", "drift"}) {
        input.Process(entry, entry);
        EXPECT_TRUE(input.GetButton(entry));
    }
    input.Process("jump", "lost");
    EXPECT_EQ(input.lastReceivedData, "drift");
    EXPECT_FALSE(input.GetButton("jump"));
    // Two calls name the unknown entry, Process() and GetButton(), which makes two log lines.
    EXPECT_EQ(CountLogged("No such input entry. Input entry was jump"), 2);
}

TEST_F(InputTest, ShakeDecaysUnlessItIsFull) {
    input.Process("shake", "");
    EndFrames(60);
    EXPECT_EQ(input.shake, 0);
    // One shake is gone after 60 frames, but seven fill the value to 1, and from there it must not
    // decay.
    for (int i = 0; i < 7; ++i) input.Process("shake", "");
    EndFrames(60);
    EXPECT_EQ(input.shake, 1);
    input.AllowShake(false);
    input.Process("shake", "");
    EXPECT_EQ(input.shake, 0);
}

TEST_F(InputTest, ADragIsSmoothedOverTheIntervalOfItsMessages) {
    Touch("start", 0.2f, 0.8f);  // with no game time gone by, so the blend has no length
    EndFrames(2);
    EXPECT_EQ(touch.smoothLength, 0);

    Touch("move", 0.5f, 0.4f);
    // The touch moved by 0.3 and -0.4, a length of 0.5. Divided by it, and with y turned to point
    // up, that gives 0.6 and 0.8.
    EXPECT_TRUE(Near(touch.direction, {0.6f, 0.8f, 0}));
    EndFrames(1);
    // The messages came two frames apart, so the blend takes two frames: half of 0.5 after the
    // first, and all of it once they have passed.
    EXPECT_NEAR(touch.smoothLength, 0.25f, 0.01f);
    EndFrames(2);
    EXPECT_NEAR(touch.smoothLength, 0.5f, 1e-4f);

    input.touchData.ResetStartPositionToCurrentPosition();
    EXPECT_EQ(touch.length, 0);
}

TEST_F(InputTest, APhoneSetsOnlyThePointAndTheStateOfItsTouch) {
    input.Process("Unknown", R"({"state":"move","x":1e300,"y":-4,"sourceTime":-1,"startPosition":{"x":9}})");
    // The huge x is held to 1. The y of -4 is held to 0 and, turned to point up, becomes 1.
    EXPECT_EQ(touch.position, Vec3(1, 1, 0));
    EXPECT_EQ(touch.startPosition, kZero);
    EXPECT_GE(touch.sourceTime, 0);

    // Broken JSON, a text for a number, a number too large to hold and an unknown state: each must
    // be refused whole, with neither the point moved nor the button pressed.
    for (const char* text : {"{", R"({"x":"left"})", R"({"x":1e999})", R"({"state":"hover","x":0})"}) {
        input.Process("fire", text);
        EXPECT_EQ(touch.position, Vec3(1, 1, 0)) << text;
        EXPECT_FALSE(input.GetButton("fire")) << text;
    }
}

}  // namespace
}  // namespace palisk::test
