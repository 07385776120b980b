#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace palisk::sound {

constexpr int kSampleRate = 44100;
constexpr float kTau = 6.28318530718f;

/// One channel of sound at kSampleRate, full scale at ±1.
using Signal = std::vector<float>;

inline size_t Samples(float seconds) { return seconds > 0 ? size_t(double(seconds) * kSampleRate + 0.5) : 0; }
inline float Duration(size_t samples) { return float(samples) / kSampleRate; }

float FromDecibels(float decibels);
float Peak(const Signal& signal);
void Scale(Signal& signal, float gain);
/// Adds `layer` to `mix` from sample `offset` on, lengthening `mix` as needed.
void MixInto(Signal& mix, const Signal& layer, size_t offset = 0);

/// A value that passes through evenly spaced points during a sound. Between positive points it moves by equal
/// ratios, which the ear hears as an even glide.
struct Glide {
    std::vector<float> points;

    float At(float progress) const;
    float LinearAt(float progress) const;
};

/// Random numbers that are the same with every compiler, so a recipe always cooks to the same sound.
class Dice {
public:
    explicit Dice(uint32_t seed) : state(seed | 1u) {}

    /// 0..1
    float Unit() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state >> 8) / float(1 << 24);
    }
    /// -1..1
    float Signed() { return Unit() * 2 - 1; }

private:
    uint32_t state;
};

/// A two-pole state-variable filter; stays stable while its frequency sweeps.
class Filter {
public:
    struct Bands {
        float low, band, high;
    };

    Filter() = default;
    Filter(float hertz, float resonance) { Tune(hertz, resonance); }
    void Tune(float hertz, float resonance);

    Bands Step(float input) {
        const float band = (bandState + gain * (input - lowState)) * feedback;
        const float low = lowState + gain * band;
        bandState = 2 * band - bandState + kDenormalGuard;
        lowState = 2 * low - lowState;
        return {low, band * damping, input - damping * band - low};
    }

private:
    static constexpr float kDenormalGuard = 1e-18f;
    float gain = 0, damping = 1, feedback = 1;
    float bandState = 0, lowState = 0;
};

}  // namespace palisk::sound
