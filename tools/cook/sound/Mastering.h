#pragma once

#include "cook/sound/Signal.h"

/// The last steps that every sound takes, so that all of them sit together in the mix.
namespace palisk::sound {

/// The channels of a finished sound, all of one length.
using Channels = std::vector<Signal>;

constexpr float kCeiling = 0.85f;            // no cooked sample lies above this
constexpr float kReferenceLoudness = -16.f;  // dB of full scale
constexpr float kLoopOverlap = 0.25f;        // seconds

/// The level of the loudest fifth of a second in dB, with the deep bass discounted as the ear does.
float Loudness(const Channels& channels);
/// Brings the sound to `decibels` above the reference and turns down the peaks that would pass the ceiling.
void Level(Channels& channels, float decibels, bool loops);

/// Cuts the silence off the end and fades both edges, so that the sound starts and stops without a click.
void TrimOneShot(Channels& channels);
/// Cuts a steady sound to `length` samples, blending the kLoopOverlap seconds that follow into its start.
void CrossfadeLoop(Signal& signal, size_t length);
/// Cuts a piece to `length` samples and lets what rings on after that ring over its start.
void FoldLoop(Signal& signal, size_t length);

}  // namespace palisk::sound
