/*
 * Holds the arithmetic that generators, effects and mastering share: levels, mixing, glides
 * between points and the coefficients of the filter.
 */
#include "cook/sound/Signal.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace palisk::sound {
namespace {

/// The two points around `progress` and how far between them it lies.
std::tuple<float, float, float> Segment(const std::vector<float>& points, float progress) {
    if (points.size() == 1) return {points[0], points[0], 0};
    const float place = std::clamp(progress, 0.f, 1.f) * float(points.size() - 1);
    // With three points, progress 0.75 is place 1.5: index 1, share 0.5. At progress 1 the min
    // keeps index + 1 inside, with share 1.
    const size_t index = std::min(size_t(place), points.size() - 2);
    return {points[index], points[index + 1], place - float(index)};
}

}  // namespace

float FromDecibels(float decibels) { return std::pow(10.f, decibels / 20); }

float Peak(const Signal& signal) {
    float peak = 0;
    for (float sample : signal) peak = std::max(peak, std::abs(sample));
    return peak;
}

void Scale(Signal& signal, float gain) {
    for (float& sample : signal) sample *= gain;
}

void MixInto(Signal& mix, const Signal& layer, size_t offset) {
    mix.resize(std::max(mix.size(), offset + layer.size()));
    for (size_t i = 0; i < layer.size(); ++i) mix[offset + i] += layer[i];
}

float Glide::At(float progress) const {
    const auto [from, to, share] = Segment(points, progress);
    if (from == to) return from;
    // From 100 to 400 the middle is 200, not 250. A ratio needs both points above 0, so others go
    // in a straight line.
    return from > 0 && to > 0 ? from * std::pow(to / from, share) : std::lerp(from, to, share);
}

float Glide::LinearAt(float progress) const {
    const auto [from, to, share] = Segment(points, progress);
    return std::lerp(from, to, share);
}

void Filter::Tune(float hertz, float resonance) {
    // The tangent shoots up towards half the sample rate, so the frequency stops at 0.45 of it,
    // 19845 Hz.
    gain = std::tan(kTau / 2 * std::clamp(hertz / kSampleRate, 0.0001f, 0.45f));
    damping = 1 / std::max(resonance, 0.1f);
    feedback = 1 / (1 + gain * (gain + damping));
}

}  // namespace palisk::sound
