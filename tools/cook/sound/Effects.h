#pragma once

#include "cook/sound/Signal.h"

/// What can be done to a sound, in place. Times are in seconds.
namespace palisk::sound {

void Attack(Signal& signal, float seconds);
void Release(Signal& signal, float seconds);
/// Dies away by 60 dB over the whole signal, `steepness` times over.
void Decay(Signal& signal, float steepness);
void Shape(Signal& signal, const Glide& gain);
void SetPeak(Signal& signal, float peak);
void Tremolo(Signal& signal, const Glide& hertz, float depth);
/// Like Tremolo, but wandering at random: gusts and flames.
void Flutter(Signal& signal, float hertz, float depth, Dice& dice);

/// Keeps one band of a filter that sweeps along `hertz`.
void Sweep(Signal& signal, float Filter::Bands::*band, const Glide& hertz, float resonance);
/// Adds the band around `hertz` to the signal, `amount` times as strong.
void Boost(Signal& signal, const Glide& hertz, float resonance, float amount);
/// Soft clipping; 1 is barely heard, 10 is a fuzz.
void Drive(Signal& signal, float amount);
/// The hollow ring of a pipe that resonates at `hertz`.
void Pipe(Signal& signal, const Glide& hertz, float feedback);

/// Plays at a changing rate, like a tape: pitch and length change together.
void Speed(Signal& signal, const Glide& rate);
/// `depth` is the share by which the pitch swings.
void Vibrato(Signal& signal, float hertz, float depth);
/// Sounds `count` times, each `falloff` times as loud as the one before.
void Repeat(Signal& signal, int count, float interval, float falloff);
/// Duller and duller reflections off distant walls.
void Echo(Signal& signal, float interval, float feedback);
void Reverb(Signal& signal, float seconds, float wet);

}  // namespace palisk::sound
