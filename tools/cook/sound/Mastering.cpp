/*
 * Gives finished channels their length, their ends and their loudness. A sound first goes through
 * TrimOneShot, CrossfadeLoop or FoldLoop, and then Level, which measures it, scales it and has
 * Limit hold down the peaks. Level comes last because cutting and blending change both loudness
 * and peaks. Level and Limit apply one gain to all channels alike, which keeps their balance, and
 * the channels must have equal lengths.
 */
#include "cook/sound/Mastering.h"

#include <algorithm>
#include <cmath>

#include "cook/sound/Effects.h"

namespace palisk::sound {
namespace {

void Limit(Channels& channels, bool loops) {
    constexpr float kAttack = 1 / (0.002f * kSampleRate);  // gain per sample
    constexpr float kRecovery = 1 / (0.05f * kSampleRate);

    const size_t length = channels[0].size();
    Signal gain(length, 1);
    for (const Signal& channel : channels) {
        for (size_t i = 0; i < length; ++i) {
            // A sample of 1.7 asks for a gain of 0.5, one within the ceiling for 1; the lowest
            // wish among the channels wins.
            gain[i] = std::min(gain[i], kCeiling / std::max(std::abs(channel[i]), kCeiling));
        }
    }
    // A loop goes round twice, so that the gain meets itself at the seam.
    const size_t steps = loops ? 2 * length : length;
    // Lets the gain climb back by at most kRecovery a sample after a peak: from 0.5 to 1 in 25 ms.
    for (size_t i = 1; i < steps; ++i)
        gain[i % length] = std::min(gain[i % length], gain[(i - 1) % length] + kRecovery);
    // Runs backwards so that the gain starts to fall before a peak arrives. Both passes can only
    // lower the gain, so the ceiling still holds.
    for (size_t i = steps - 1; i > 0; --i) {
        gain[(i - 1) % length] = std::min(gain[(i - 1) % length], gain[i % length] + kAttack);
    }
    for (Signal& channel : channels) {
        for (size_t i = 0; i < length; ++i) channel[i] *= gain[i];
    }
}

}  // namespace

float Loudness(const Channels& channels) {
    const size_t window = Samples(0.2f);
    Signal power(channels[0].size());
    for (const Signal& channel : channels) {
        Filter bassCut(90, 0.5f), presence(2000, 0.5f);
        for (size_t i = 0; i < channel.size(); ++i) {
            const float lean = bassCut.Step(channel[i]).high;
            const float heard = lean + 0.6f * presence.Step(lean).high;
            power[i] += heard * heard / float(channels.size());
        }
    }
    double sum = 0, loudest = 1e-12;
    for (size_t i = 0; i < power.size(); ++i) {
        sum += power[i] - (i >= window ? power[i - window] : 0);
        loudest = std::max(loudest, sum);
    }
    // A sound shorter than the window is still divided by all of it, so a steady 0.05 s reads 6 dB
    // lower than a long one.
    return float(10 * std::log10(loudest / double(window)));
}

void Level(Channels& channels, float decibels, bool loops) {
    // A tick is too short to reach the level; squashing it further than this would only dull it.
    constexpr float kHighestPeak = 2 * kCeiling;
    float gain = FromDecibels(kReferenceLoudness + decibels - Loudness(channels));
    for (const Signal& channel : channels) gain = std::min(gain, kHighestPeak / std::max(Peak(channel), 1e-9f));
    for (Signal& channel : channels) Scale(channel, gain);
    Limit(channels, loops);
}

void TrimOneShot(Channels& channels) {
    constexpr float kSilence = -54;  // dB below the peak
    size_t length = 1;
    for (const Signal& channel : channels) {
        const float floor = Peak(channel) * FromDecibels(kSilence);
        const auto last = std::find_if(channel.rbegin(), channel.rend(), [&](float x) { return std::abs(x) > floor; });
        length = std::max(length, size_t(channel.rend() - last));
    }
    for (Signal& channel : channels) {
        channel.resize(length);
        Attack(channel, 0.0004f);
        Release(channel, std::min(0.03f, Duration(length) / 4));
    }
}

void CrossfadeLoop(Signal& signal, size_t length) {
    const size_t overlap = std::min(Samples(kLoopOverlap), length);
    signal.resize(length + overlap);

    // Like ends (a tone) add up in level, unlike ones (noise) in power: with likeness r the blend a·x + b·y has
    // the power a² + b² + 2abr, which is divided out.
    double shared = 0, total = 1e-12;
    for (size_t i = 0; i < overlap; ++i) {
        shared += 2 * signal[i] * signal[length + i];
        total += signal[i] * signal[i] + signal[length + i] * signal[length + i];
    }
    // Opposed ends would bring the divisor below close to 0 halfway, so negative likeness counts
    // as none.
    const float likeness = std::max(float(shared / total), 0.f);
    for (size_t i = 0; i < overlap; ++i) {
        // Starts with the sample that followed the cut, so the end runs on into the start.
        // Halfway, equal ends are divided by 1 and unrelated ones by 0.71.
        const float in = float(i) / float(overlap), out = 1 - in;
        signal[i] =
            (in * signal[i] + out * signal[length + i]) / std::sqrt(in * in + out * out + 2 * in * out * likeness);
    }
    signal.resize(length);
}

void FoldLoop(Signal& signal, size_t length) {
    // Fades the tail before it is folded, as it would otherwise break off in the middle of the
    // loop. The inner min keeps the unsigned difference from wrapping when the signal is shorter
    // than `length`.
    Release(signal, std::min(0.05f, Duration(signal.size() - std::min(length, signal.size()))));
    for (size_t i = length; i < signal.size(); ++i) signal[i % length] += signal[i];
    signal.resize(length);
}

}  // namespace palisk::sound
