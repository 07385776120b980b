/*
 * Plays generated tones and checks when they end, how loud they are, and which of them get a
 * voice. Timing is checked through the sources' own state, loudness by capturing the mix and
 * measuring it with Listen. Sources stay in the scene after their Ref goes out of scope, which
 * lets a test fill it with a crowd.
 */
#include "engine/audio/SoundFile.h"
#include "engine/audio/SoundOutput.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/VoicePool.h"
#include "harness/Harness.h"
#include "harness/Hearing.h"

namespace palisk::test {
namespace {

Ref<SoundSource> Playing(std::shared_ptr<SoundClip> clip, float volume = 1) {
    const auto source = SceneObject::Create("Source")->AddComponent<SoundSource>();
    source->clip = std::move(clip);
    source->volume = volume;
    source->Play();
    return source;
}

TEST(Sound, ClipsEndOnTheSameFrameHeardOrNotAndThroughAPause) {
    const struct {
        float pitch, delay;
        // 0.51 s are 30.6 frames, rounded up to 31; at double pitch 15.3 become 16. The delay of
        // 0.24 s is 14.4 frames, and 15 + 31 gives 46.
        int frames;
    } cases[] = {{1, 0, 31}, {2, 0, 16}, {1, 0.24f, 46}};
    // Game time stands still for the whole test, so the clips have to end by real time.
    Time::SetScale(0);
    for (const bool heard : {false, true}) {
        ASSERT_TRUE(!heard || SoundOutput::OpenCapture());
        for (const auto& each : cases) {
            const auto source = Playing(MakeTone(0.51f));
            source->pitch = each.pitch;
            source->PlayDelayed(each.delay);
            RunFrames(each.frames - 1);
            EXPECT_TRUE(source->IsPlaying()) << each.frames;
            RunFrames(1);
            EXPECT_FALSE(source->IsPlaying()) << each.frames;
        }
    }
}

TEST(Sound, PauseKeepsThePositionAndHidingStops) {
    const auto source = Playing(MakeTone(1));
    RunSeconds(0.5f);
    source->Pause();
    // Two seconds are longer than the whole clip, so the position would be lost if it ran on
    // during the pause.
    RunSeconds(2);
    EXPECT_FALSE(source->IsPlaying());
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->PlaybackTime(), 0.5f, 0.001f);
    source->Object()->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST(Sound, DistanceSetsTheLevel) {
    // Linear falls from min to max: (100 - 25) / 100 = 0.75. With min equal to max it is a step,
    // full at 30 and silent at 31, with no division by zero. A blend of 0.5 leaves half of the
    // sound untouched by distance. Logarithmic gives min / distance, 2 / 8 = 0.25.
    const struct {
        RolloffMode mode;
        float min, max, distance, blend, level;
    } cases[] = {
        {RolloffMode::Linear, 0, 100, 25, 1, 0.75f},     {RolloffMode::Linear, 30, 30, 30, 1, 1},
        {RolloffMode::Linear, 30, 30, 31, 1, 0},         {RolloffMode::Linear, 0, 100, 200, 0.5f, 0.5f},
        {RolloffMode::Logarithmic, 2, 100, 8, 1, 0.25f},
    };
    ASSERT_TRUE(SoundOutput::OpenCapture());
    const auto source = Playing(MakeTone(5));
    // Measured before the source is moved, as the reference for the ratios below.
    const float full = Listen().Total();
    for (const auto& each : cases) {
        source->rolloffMode = each.mode;
        source->minDistance = each.min;
        source->maxDistance = each.max;
        source->spatialBlend = each.blend;
        source->Object()->SetPosition({0, 0, each.distance});
        EXPECT_NEAR(Listen().Total() / full, each.level, 0.01f) << each.distance;
    }
}

TEST(Sound, ACrowdNeitherClipsNorTakesTheVoiceOfWhatMatters) {
    ASSERT_TRUE(SoundOutput::OpenCapture());
    const auto tone = MakeTone(3);
    for (int i = 0; i < 2 * VoicePool::kVoices; ++i) Playing(tone)->pan = -1;
    float peak = 0;
    for (int frame = 0; frame < 30; ++frame) {
        RunFrames(1);
        for (float sample : SoundOutput::LastCapture()) peak = std::max(peak, std::abs(sample));
    }
    // Summed, the crowd would go far past full scale; the limiter holds it there.
    EXPECT_GT(peak, 0.5f);
    EXPECT_LE(peak, 1);
    EXPECT_EQ(SoundOutput::VoiceCount(), VoicePool::kVoices);

    for (const auto& source : SceneObject::FindComponentsInScene<SoundSource>()) source->volume = 0.01f;
    // Half as loud as each of the crowd, which already outnumbers the voices, so at equal priority
    // it goes unheard.
    const auto faint = Playing(tone, 0.005f);
    faint->SetPlaybackTime(0.5f);  // in phase with the crowd
    faint->pan = 1;
    const auto balance = [] {
        const Heard heard = Listen();
        return heard.right / heard.left;
    };
    const float crowdAlone = balance();
    // Priority 0 puts it ahead of the louder ones, and as it alone is panned right, the balance
    // shifts that way.
    faint->priority = 0;
    EXPECT_GT(balance(), crowdAlone * 1.01f);
}

TEST(Sound, ALongClipStreamsRoundItsLoopWithoutAClickAndIsRecorded) {
    const std::filesystem::path recording = ScratchFolder() / "mix.wav";
    ASSERT_TRUE(SoundOutput::OpenCapture(recording));
    Playing(MakeTone(7))->loop = true;
    // The second stretch crosses the loop's seams at 7 and 14 s, where a click would be a larger
    // step between samples than the tone makes itself. The counts leave three more frames to each
    // Listen: 60 + 900 frames are the 16 s recorded.
    const Heard start = Listen(57), rest = Listen(15 * 60 - 3);
    EXPECT_NEAR(rest.Total(), start.Total(), 0.001f);
    EXPECT_LT(rest.largestStep, start.largestStep * 1.1f);
    SoundOutput::Close();
    EXPECT_EQ(SoundReader(recording).Frames(), 16 * SoundOutput::kSampleRate);
}

TEST(Sound, TheSpectrumFindsATone) {
    constexpr int kBands = 64, kBand = 5;
    std::array<float, kBands> bands;
    // The bands split 0 to 22050 Hz evenly, so this pitch lies exactly on band 5. The Hann window
    // spreads a tone into the neighbouring bands, so silence is looked for three bands away.
    Playing(MakeTone(1, 22050.0f * kBand / kBands))->GetSpectrumData(bands, 0, SpectrumWindow::Hann);
    EXPECT_NEAR(bands[kBand], 0.5f, 0.01f);
    EXPECT_NEAR(bands[kBand + 3], 0, 0.01f);
}

}  // namespace
}  // namespace palisk::test
