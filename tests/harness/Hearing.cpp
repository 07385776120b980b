/*
 * Makes test tones and measures what the mixer put out. Listen steps frames, joins their captured
 * samples into one run and reduces it to loudness per side, peak and largest jump.
 */
#include "harness/Hearing.h"

#include "engine/audio/SoundFile.h"
#include "engine/audio/SoundOutput.h"
#include "harness/Harness.h"

namespace palisk::test {

std::shared_ptr<SoundClip> MakeTone(float seconds, float hertz) {
    auto clip = std::make_shared<SoundClip>();
    clip->file = ScratchFolder() / fmt::format("tone {} {}.wav", seconds, hertz);
    clip->frames = RoundToInt(seconds * float(clip->sampleRate));
    std::vector<float> samples(clip->frames);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = float(0.5 * std::sin(2 * M_PI * hertz * double(i) / clip->sampleRate));
    }
    SoundWriter(clip->file, clip->sampleRate, 1).Write(samples);
    return clip;
}

float Heard::Total() const { return std::hypot(left, right); }

Heard Listen(int frames) {
    RunFrames(3);
    std::vector<float> mix;
    while (frames-- > 0) {
        RunFrames(1);
        std::ranges::copy(SoundOutput::LastCapture(), std::back_inserter(mix));
    }
    Heard heard;
    // Samples alternate left and right, so each side's mean square divides by half the size: of
    // four samples, two belong to a side.
    for (std::size_t i = 0; i < mix.size(); ++i) {
        (i % 2 == 0 ? heard.left : heard.right) += mix[i] * mix[i] * 2 / float(mix.size());
        heard.peak = std::max(heard.peak, std::abs(mix[i]));
        // Two back is the previous sample of the same side; the one directly before belongs to the
        // other.
        if (i >= 2) heard.largestStep = std::max(heard.largestStep, std::abs(mix[i] - mix[i - 2]));
    }
    heard.left = std::sqrt(heard.left);
    heard.right = std::sqrt(heard.right);
    return heard;
}

}  // namespace palisk::test
