/*
 * Computes raw signals sample by sample. All generators but Metal hand a lambda to Generate, which
 * sizes the buffer and calls it once per sample in order, so that phases, leaky sums and levels
 * captured by reference carry over. Pitched lambdas add up hertz / kSampleRate as cycles, which
 * keeps the phase continuous while a glide moves. Random ones draw from the caller's Dice, so
 * adding or reordering a draw changes what follows.
 */
#include "cook/sound/Generators.h"

#include <algorithm>
#include <cmath>

namespace palisk::sound {
namespace {

/// Fills a signal from `next(progress)`, progress running 0..1.
template <class Next>
Signal Generate(float seconds, Next next) {
    Signal signal(Samples(seconds));
    for (size_t i = 0; i < signal.size(); ++i) signal[i] = next(float(i) / float(signal.size()));
    return signal;
}

/// Rounds off a jump at phase 0 over one sample each side, so that it does not alias.
float EdgeCorrection(float phase, float step) {
    // With step 0.01, phase 0 gives -1, which lifts the saw there from -1 to 0, the middle of its
    // jump.
    if (phase < step) return -(1 - phase / step) * (1 - phase / step);
    if (phase > 1 - step) return (1 + (phase - 1) / step) * (1 + (phase - 1) / step);
    return 0;
}

float Wave(Waveform waveform, float phase, float step) {
    switch (waveform) {
        case Waveform::Sine: return std::sin(kTau * phase);
        case Waveform::Triangle: return 1 - 4 * std::abs(std::fmod(phase + 0.25f, 1.f) - 0.5f);
        case Waveform::Saw: return 2 * phase - 1 - EdgeCorrection(phase, step);
        case Waveform::Square:
            // Two saws half a cycle apart cancel each other's slope and leave ±1: at phase 0.25
            // this is 0.5 - (-0.5) = 1. Both edges inherit the saw's correction.
            return Wave(Waveform::Saw, std::fmod(phase + 0.5f, 1.f), step) - Wave(Waveform::Saw, phase, step);
    }
    return 0;
}

// The count stays in double because a float near a million cycles can only tell sixteenths apart.
float Fraction(double cycles) { return float(cycles - std::floor(cycles)); }

}  // namespace

Signal Oscillator(Waveform waveform, float seconds, const Glide& hertz) {
    double cycles = 0;
    return Generate(seconds, [&](float progress) {
        const float step = hertz.At(progress) / kSampleRate;
        cycles += step;
        return Wave(waveform, Fraction(cycles), step);
    });
}

Signal Noise(NoiseColor color, float seconds, Dice& dice) {
    float slow = 0, middle = 0, fast = 0;
    return Generate(seconds, [&](float) {
        const float white = dice.Signed();
        if (color == NoiseColor::White) return white;
        // One leaky sum falls 6 dB an octave; three staggered ones and the input add up to about 3.
        slow = 0.9975f * slow + 0.03f * white;
        if (color == NoiseColor::Brown) return slow;
        middle = 0.96f * middle + 0.09f * white;
        fast = 0.57f * fast + 0.3f * white;
        return slow + middle + fast + 0.055f * white;
    });
}

Signal FrequencyModulation(float seconds, const Glide& hertz, float ratio, const Glide& depth) {
    double cycles = 0;
    return Generate(seconds, [&](float progress) {
        cycles += hertz.At(progress) / kSampleRate;
        return std::sin(kTau * Fraction(cycles) + depth.At(progress) * std::sin(kTau * Fraction(cycles * ratio)));
    });
}

Signal Metal(float seconds, float hertz, Dice& dice) {
    constexpr int kPartials = 9;
    constexpr float kHighestHertz = 16000;
    Signal signal(Samples(seconds));
    for (int partial = 0; partial < kPartials && hertz < kHighestHertz; ++partial) {
        // Partial 0 falls by 60 dB over the signal, partial 1 by 78 dB, and so on.
        const float fade = std::pow(0.001f, (1 + 0.3f * float(partial)) / float(signal.size()));
        float level = (0.5f + 0.5f * dice.Unit()) / (2 + 0.5f * float(partial));
        for (size_t i = 0; i < signal.size() && level > 1e-5f; ++i, level *= fade) {
            signal[i] += level * std::sin(kTau * Fraction(double(i) * hertz / kSampleRate));
        }
        hertz *= 1.18f + 0.45f * dice.Unit();
    }
    return signal;
}

Signal Crackle(float seconds, const Glide& ticksPerSecond, Dice& dice) {
    float level = 0;
    return Generate(seconds, [&](float progress) {
        // A chance of rate / kSampleRate per sample averages out at that rate of ticks a second.
        // Cubing favours faint ticks: a draw of 0.5 gives 0.225.
        if (dice.Unit() < ticksPerSecond.At(progress) / kSampleRate) level = 0.1f + std::pow(dice.Unit(), 3.f);
        level = level > 1e-4f ? level * 0.985f : 0;
        return level * dice.Signed();
    });
}

Signal Pistons(float seconds, const Glide& firingsPerSecond, int cylinders, float roughness, Dice& dice) {
    struct Cylinder {
        float strength, lateness;
    };
    std::vector<Cylinder> engine(size_t(std::max(cylinders, 1)));
    for (Cylinder& cylinder : engine) cylinder = {1 - roughness * dice.Unit(), 0.3f * roughness * dice.Unit()};

    double firings = 0;
    return Generate(seconds, [&](float progress) {
        firings += firingsPerSecond.At(progress) / kSampleRate;
        // The whole part picks the cylinder, the fraction is the time since its turn began: 5.4
        // firings of four cylinders is cylinder 1 at 0.4.
        const Cylinder& cylinder = engine[size_t(firings) % engine.size()];
        const float age = std::max(Fraction(firings) - cylinder.lateness, 0.f);
        // Zero at age 0, so a late cylinder is silent until it fires, and under 0.001 at age 1,
        // before the next pulse.
        const float pressure = std::exp(-7 * age) - std::exp(-60 * age);
        const float turbulence = 0.45f * dice.Signed();
        return cylinder.strength * pressure * (std::cos(kTau * 1.5f * age) + turbulence);
    });
}

}  // namespace palisk::sound
