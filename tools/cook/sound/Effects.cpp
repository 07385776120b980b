/*
 * Effects that change a Signal in place, to be chained in whatever order a sound needs. Settings
 * given as a Glide are looked up by progress through the signal, so they stretch with its length.
 * Several effects build on others here: Decay ends in Release, Flutter works through Shape, and
 * Echo filters its reflections with Sweep. Speed and Reverb change the signal's length.
 */
#include "cook/sound/Effects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace palisk::sound {
namespace {

// Runs from 0 to just under 1. The signal must not be empty.
float Progress(size_t index, const Signal& signal) { return float(index) / float(signal.size()); }

/// The signal between samples; silence outside it.
float Read(const Signal& signal, double position) {
    // Interpolation needs a following sample, so the last one already reads as silence.
    if (position < 0 || position + 1 >= double(signal.size())) return 0;
    const size_t index = size_t(position);
    return std::lerp(signal[index], signal[index + 1], float(position - double(index)));
}

template <class Combine>
void RunFilter(Signal& signal, const Glide& hertz, float resonance, Combine combine) {
    constexpr size_t kRetuneInterval = 16;  // samples
    Filter filter;
    for (size_t i = 0; i < signal.size(); ++i) {
        // Tuning at intervals saves work, and sample 0 always tunes, so the filter never runs
        // unset. Its state carries on across retunings.
        if (i % kRetuneInterval == 0) filter.Tune(hertz.At(Progress(i, signal)), resonance);
        signal[i] = combine(signal[i], filter.Step(signal[i]));
    }
}

/// Smears every sample in time without changing the tone.
void Diffuse(Signal& signal, size_t delay) {
    constexpr float kFeedback = 0.6f;
    Signal line(delay);
    for (size_t i = 0; i < signal.size(); ++i) {
        const float delayed = line[i % delay];
        // The tiny constant keeps a fading tail out of denormal numbers, which are slow to
        // compute.
        line[i % delay] = signal[i] + kFeedback * delayed + 1e-18f;
        // Uses the value just stored, which makes this an all-pass filter. A single 1 comes out as
        // -0.6, then after one delay 0.64 and after two 0.384.
        signal[i] = delayed - kFeedback * line[i % delay];
    }
}

}  // namespace

void Attack(Signal& signal, float seconds) {
    const size_t length = std::min(Samples(seconds), signal.size());
    for (size_t i = 0; i < length; ++i) signal[i] *= float(i) / float(length);
}

void Release(Signal& signal, float seconds) {
    const size_t length = std::min(Samples(seconds), signal.size());
    // Counts from the end, so the last sample becomes 0.
    for (size_t i = 0; i < length; ++i) signal[signal.size() - 1 - i] *= float(i) / float(length);
}

void Decay(Signal& signal, float steepness) {
    // The level reaches 0.001 to the power of `steepness` at the last sample: a thousandth for 1,
    // a millionth for 2. Doubles matter, as the factor is very close to 1.
    const double fade = std::pow(0.001, steepness / double(signal.size()));
    double level = 1;
    for (float& sample : signal) sample *= float(level *= fade);
    // An exponential never gets to 0, so the last 15% is also faded out to avoid a click.
    Release(signal, Duration(signal.size()) * 0.15f);
}

void Shape(Signal& signal, const Glide& gain) {
    for (size_t i = 0; i < signal.size(); ++i) signal[i] *= gain.LinearAt(Progress(i, signal));
}

void SetPeak(Signal& signal, float peak) {
    // Silence has no peak to scale from and is left alone.
    if (const float now = Peak(signal); now > 0) Scale(signal, peak / now);
}

void Tremolo(Signal& signal, const Glide& hertz, float depth) {
    double cycles = 0;
    for (size_t i = 0; i < signal.size(); ++i) {
        // Adding up the phase keeps the wave unbroken while `hertz` glides, and the wrap keeps it
        // precise in long signals.
        cycles = std::fmod(cycles + hertz.At(Progress(i, signal)) / kSampleRate, 1.0);
        signal[i] *= 1 - depth * (0.5f - 0.5f * std::cos(kTau * float(cycles)));
    }
}

void Flutter(Signal& signal, float hertz, float depth, Dice& dice) {
    // One random level for each cycle and two more, so there are at least two to run between: 1.5
    // seconds at 10 hertz get 17.
    Glide gain{std::vector<float>(2 + size_t(Duration(signal.size()) * std::abs(hertz)))};
    for (float& point : gain.points) point = 1 - depth * dice.Unit();
    Shape(signal, gain);
}

void Sweep(Signal& signal, float Filter::Bands::*band, const Glide& hertz, float resonance) {
    RunFilter(signal, hertz, resonance, [band](float, Filter::Bands bands) { return bands.*band; });
}

void Boost(Signal& signal, const Glide& hertz, float resonance, float amount) {
    RunFilter(signal, hertz, resonance, [amount](float dry, Filter::Bands bands) { return dry + amount * bands.band; });
}

void Drive(Signal& signal, float amount) {
    // Levelling first makes `amount` alone decide the distortion, however loud the input. A peak
    // of 1 comes out as 0.76, one of 4 as 0.999.
    SetPeak(signal, amount);
    for (float& sample : signal) sample = std::tanh(sample);
}

void Pipe(Signal& signal, const Glide& hertz, float feedback) {
    for (size_t i = 0; i < signal.size(); ++i) {
        // Reads samples that this loop has already changed, one period back, so the echoes feed on
        // themselves and ring at `hertz`.
        signal[i] += feedback * Read(signal, double(i) - kSampleRate / hertz.At(Progress(i, signal)));
    }
}

void Speed(Signal& signal, const Glide& rate) {
    constexpr float kSlowest = 0.05f;
    Signal played;
    for (double position = 0; position < double(signal.size());) {
        played.push_back(Read(signal, position));
        // The lower limit keeps the position moving, or a rate of 0 would never end. A rate of 2
        // halves the length and raises the pitch an octave.
        position += std::max(rate.At(Progress(size_t(position), signal)), kSlowest);
    }
    signal = std::move(played);
}

void Vibrato(Signal& signal, float hertz, float depth) {
    // Reading at t + a·sin(ωt) changes the rate by a·ω, hence a = depth / ω.
    const double omega = kTau * hertz / kSampleRate;
    // Reads fall both behind and ahead of i, so they need an unchanged copy.
    const Signal steady = signal;
    for (size_t i = 0; i < signal.size(); ++i) {
        signal[i] = Read(steady, double(i) + depth / omega * std::sin(omega * double(i)));
    }
}

void Repeat(Signal& signal, int count, float interval, float falloff) {
    // Copied before mixing, so repeats don't repeat each other. `count` includes the original: 3
    // with a falloff of 0.5 plays at 1, 0.5 and 0.25.
    Signal copy = signal;
    for (int i = 1; i < count; ++i) {
        Scale(copy, falloff);
        MixInto(signal, copy, Samples(interval * float(i)));
    }
}

void Echo(Signal& signal, float interval, float feedback) {
    constexpr int kReflections = 4;
    Signal reflection = signal;
    for (int i = 1; i <= kReflections; ++i) {
        // Works on the same reflection again, so each one is duller, more smeared and quieter than
        // the last.
        Sweep(reflection, &Filter::Bands::low, {{2200}}, 0.6f);
        Diffuse(reflection, 331);
        Scale(reflection, feedback);
        MixInto(signal, reflection, Samples(interval * float(i)));
    }
}

void Reverb(Signal& signal, float seconds, float wet) {
    // Loop lengths in samples; primes, so that their echoes never pile up.
    constexpr std::array<size_t, 8> kLoops{1049, 1229, 1427, 1619, 1871, 2131, 2381, 2663};
    constexpr float kDamping = 0.45f;

    // Makes room for the tail, and must come before the copy, which is read up to the new length.
    signal.resize(signal.size() + Samples(seconds));
    Signal diffused = signal;
    for (size_t delay : {149, 389, 587}) Diffuse(diffused, delay);
    for (size_t loop : kLoops) {
        // Chosen so that loops of any length fade to a thousandth in `seconds`. A loop of 0.05
        // seconds in a 1 second reverb keeps 0.708 a round, for 20 rounds.
        const float feedback = std::pow(0.001f, Duration(loop) / seconds);
        Signal line(loop);
        float dull = 0;
        for (size_t i = 0; i < signal.size(); ++i) {
            // A low-pass inside the loop, so the high tones die away sooner than the low ones.
            dull = std::lerp(line[i % loop], dull, kDamping);
            line[i % loop] = diffused[i] + feedback * dull;
            signal[i] += wet * 0.3f * dull;
        }
    }
}

}  // namespace palisk::sound
