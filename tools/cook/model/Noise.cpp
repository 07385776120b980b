/*
 * Supplies repeatable random numbers and smooth noise, computed from nothing but the seed, text or
 * place given.
 */
#include "cook/model/Noise.h"

#include <glm/gtc/noise.hpp>

namespace palisk::cook {

Dice::Dice(glm::vec3 place, uint64_t seed) : state(seed) {
    constexpr float kStepsPerMetre = 4096;
    // Rounding to 1/4096 metre absorbs tiny differences between corners that should match. Mixing
    // after each axis makes the order of x, y and z count.
    for (int axis = 0; axis < 3; ++axis) state = Bits() ^ uint64_t(std::llround(place[axis] * kStepsPerMetre));
}

uint64_t Dice::Seed(std::string_view text) {
    Dice dice;
    for (const unsigned char letter : text) dice.state = dice.Bits() ^ letter;
    return dice.Bits();
}

// SplitMix64.
uint64_t Dice::Bits() {
    uint64_t bits = state += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

// The top 24 bits fit a float exactly, so the share stays below 1.
float Dice::Between(float low, float high) { return glm::mix(low, high, float(Bits() >> 40) / float(1 << 24)); }

float Noise(glm::vec2 place, float wavelength, float seed) {
    // The seed slides the sampled window, so each seed shows another part of one pattern.
    const glm::vec2 p = place / (2 * wavelength) + glm::vec2(17.3f, 41.7f) * (seed + 1);
    return 0.7f * glm::simplex(p) + 0.28f * glm::simplex(p * 2.1f) + 0.1f * glm::simplex(p * 4.3f);
}

}  // namespace palisk::cook
