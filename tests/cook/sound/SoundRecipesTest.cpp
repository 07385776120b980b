/*
 * Cooks sound tables and scores from text and measures the resulting files: loudness, peaks,
 * lengths and the seam of a loop. Each test writes one source, runs the cooker on it, and either
 * reads the sounds back or compares the errors.
 */
#include <gmock/gmock.h>

#include "cook/Cooker.h"
#include "cook/Files.h"
#include "cook/sound/SoundFiles.h"
#include "harness/Harness.h"

namespace palisk::sound {
namespace {

// Clears the sources first, so that a second call within a test sees its own file only and reports
// no errors of the one before.
cook::Cooker::Report Cook(const std::string& file, const std::string& text) {
    const std::filesystem::path root = test::ScratchFolder();
    std::filesystem::remove_all(root / "assets");
    cook::WriteBytes(root / "assets/common" / file, text);
    return cook::Cooker({root / "assets", root / "out", root / "cache", 1}).Run();
}

Channels Cooked(const std::string& file) { return ReadSound(test::ScratchFolder() / "out/common" / file); }

// The largest jump between neighbouring samples, a measure for what counts as smooth in this
// signal; 0 if there are fewer than two.
float LargestStep(const Signal& signal) {
    float largest = 0;
    for (size_t i = 1; i < signal.size(); ++i) largest = std::max(largest, std::abs(signal[i] - signal[i - 1]));
    return largest;
}

TEST(SoundRecipes, SoundsAreLevelledAlikeAndLoopsHaveNoSeam) {
    ASSERT_THAT(Cook("Table.sounds", R"(
patches:
  beep pitch length: sine $length $pitch | peak 0.001
sounds:
  Faint: {variants: 2, play: beep A4/A5 0.5/1}
  Fierce: noise 1 | peak 50
  Spike: {level: 20, play: noise 1 | decay}
  Spoken: say en 50 175 "Good shot."
  Hum: {loop: 0.5, play: beep 101 $loop})")
                    .errors,
                testing::IsEmpty());

    // Their peaks are written as far apart as 0.001 and 50, yet all have to come out equally loud.
    for (const std::string name : {"Faint1", "Faint2", "Fierce", "Spoken", "Hum"}) {
        EXPECT_NEAR(Loudness(Cooked(name + "_SFX.wav")), kReferenceLoudness, 0.5f) << name;
    }
    // Asks for so much level that the ceiling, and not the loudness, decides.
    EXPECT_NEAR(Peak(Cooked("Spike_SFX.wav")[0]), kCeiling, 0.001f);
    // Of the values split by a slash, each variant takes its own: the second gets A5 and a length
    // of 1 rather than 0.5.
    EXPECT_NEAR(Duration(Cooked("Faint2_SFX.wav")[0].size()), 1, 0.01f);

    // 50.5 cycles: cut without a blend, the wave would turn back on itself or jump.
    const Signal hum = Cooked("Hum_SFX.wav")[0];
    ASSERT_EQ(hum.size(), Samples(0.5f));
    const float before = hum.back() - hum[hum.size() - 2];
    // The step from the last sample back to the first has to continue the step before it, to
    // within a tenth of the steepest one.
    EXPECT_NEAR(hum.front() - hum.back(), before, LargestStep(hum) * 0.1f);
}

TEST(SoundRecipes, ALoopedScoreIsExactlyItsWrittenLength) {
    ASSERT_THAT(Cook("Tune.abc", "X:1\nT:Tune\nN:loop\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nC E G c | G2 z2 |\n").errors,
                testing::IsEmpty());
    const Channels tune = Cooked("Tune.wav");
    EXPECT_EQ(tune.size(), 2u);
    // Two bars of four beats at 120 a minute last 4 seconds. The closing rest counts, and nothing
    // may ring on past the end, or the loop would lose its beat.
    EXPECT_EQ(tune[0].size(), Samples(4));
}

TEST(SoundRecipes, MistakesAreReportedWithTheirLine) {
    const struct {
        const char *file, *text, *error;
    } cases[] = {
        {"A.sounds", "sounds:\n  A:\n    - sine 1 440\n    - sine 1 440 | wobble", ":4: unknown effect 'wobble'"},
        {"A.sounds", "patches:\n  p x: sine 1 $y\nsounds:\n  A: p 1", ":2: unknown parameter"},
        {"A.sounds", "patches:\n  p: p\nsounds:\n  A: p", ":2: 'p' uses itself"},
        {"A.sounds", "sounds:\n  A: sine 1 H4", ":2: 'H4' is neither a number nor a note"},
        {"A.sounds", "sounds:\n  A: {play: noise 1, volume: 2}", ":2: unknown field 'volume'"},
        {"A.abc", "X:1\nT:A\nM:4/4\nL:1/4\nK:C\nC D E F |\nC D E | C D E F |\n", ":7: "},
    };
    for (const auto& each : cases) {
        // Exactly one error for each source, so a mistake must not set off others.
        EXPECT_THAT(Cook(each.file, each.text).errors, testing::ElementsAre(testing::HasSubstr(each.error)));
    }
}

}  // namespace
}  // namespace palisk::sound
