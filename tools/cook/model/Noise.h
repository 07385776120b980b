#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string_view>

namespace palisk::cook {

/// Random numbers that are the same on every machine.
class Dice {
public:
    explicit Dice(uint64_t seed = 0) : state(seed) {}
    /// The same place gives the same numbers, so faces that share a corner move it alike.
    Dice(glm::vec3 place, uint64_t seed);

    static uint64_t Seed(std::string_view text);

    uint64_t Bits();
    float Between(float low, float high);
    glm::vec3 InCube() { return {Between(-1, 1), Between(-1, 1), Between(-1, 1)}; }

private:
    uint64_t state;
};

/// Rolling noise in about -1..1, with features `wavelength` apart and two finer octaves.
float Noise(glm::vec2 place, float wavelength, float seed = 0);

}  // namespace palisk::cook
