#pragma once

#include "cook/sound/Signal.h"

/// The raw material of a sound. Every generator returns `seconds` of it.
namespace palisk::sound {

enum class Waveform { Sine, Triangle, Saw, Square };
enum class NoiseColor { White, Pink, Brown };

Signal Oscillator(Waveform waveform, float seconds, const Glide& hertz);
Signal Noise(NoiseColor color, float seconds, Dice& dice);
/// A sine bent by a second one at `ratio` times its frequency: bells, zaps and growls.
Signal FrequencyModulation(float seconds, const Glide& hertz, float ratio, const Glide& depth);
/// Something hard being struck: unrelated partials from `hertz` up, the higher dying sooner.
Signal Metal(float seconds, float hertz, Dice& dice);
/// Sparse ticks of uneven strength: fire, gravel, sparks.
Signal Crackle(float seconds, const Glide& ticksPerSecond, Dice& dice);
/// Exhaust pulses. Each cylinder keeps its own strength and timing error, up to `roughness` (0..1), which
/// puts the lumpy undertones of a real engine below the firing rate.
Signal Pistons(float seconds, const Glide& firingsPerSecond, int cylinders, float roughness, Dice& dice);

}  // namespace palisk::sound
