#pragma once

#include <cstdint>

#include "engine/core/Maths.h"

namespace palisk {

/// A repeatable stream of random numbers: the same seed gives the same values on every machine.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0) : state(seed) {}

    std::uint32_t Bits();
    /// 0 up to, but without, 1.
    float Value();
    float Range(float min, float max);
    /// `min` up to, but without, `max`; `min` when the two are equal.
    int Range(int min, int max);
    Vec2 InUnitCircle();
    Vec3 InUnitSphere();
    Vec3 OnUnitSphere();
    Quat Rotation();

private:
    std::uint64_t state;
};

/// The game's one shared stream. Drawing must not use it: a run has to repeat whether or not its frames are drawn.
namespace Random {
RandomStream& Stream();
inline void Seed(std::uint64_t seed) { Stream() = RandomStream(seed); }
inline float Value() { return Stream().Value(); }
inline float Range(float min, float max) { return Stream().Range(min, max); }
inline int Range(int min, int max) { return Stream().Range(min, max); }
inline Vec2 InUnitCircle() { return Stream().InUnitCircle(); }
inline Vec3 InUnitSphere() { return Stream().InUnitSphere(); }
inline Vec3 OnUnitSphere() { return Stream().OnUnitSphere(); }
inline Quat Rotation() { return Stream().Rotation(); }
}  // namespace Random

}  // namespace palisk
