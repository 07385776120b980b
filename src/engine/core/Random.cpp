/*
 * Each draw advances the 64-bit state and mixes a copy of it into 32 bits; the other methods shape
 * those bits, so the order of calls decides the values.
 */
#include "engine/core/Random.h"

namespace palisk {

// SplitMix64: any seed is a good one, neighbouring seeds too.
std::uint32_t RandomStream::Bits() {
    std::uint64_t mixed = state += 0x9E3779B97F4A7C15;
    mixed = (mixed ^ mixed >> 30) * 0xBF58476D1CE4E5B9;
    mixed = (mixed ^ mixed >> 27) * 0x94D049BB133111EB;
    return std::uint32_t((mixed ^ mixed >> 31) >> 32);
}

// A float holds 24 bits exactly, so the result cannot round up to 1.
float RandomStream::Value() { return float(Bits() >> 8) * 0x1p-24f; }
float RandomStream::Range(float min, float max) { return min + (max - min) * Value(); }
int RandomStream::Range(int min, int max) {
    // The 64-bit product holds the widest int range. For Range(0, 6), a halved draw of 0x40000000
    // gives 3.
    return int(min + (std::int64_t(max) - min) * (Bits() >> 1) / 0x80000000LL);
}

Vec2 RandomStream::InUnitCircle() {
    const float angle = Range(0.0f, 2 * kPi);
    // Without the root, points would crowd the centre, as area grows with the square of the
    // radius.
    return Vec2(std::cos(angle), std::sin(angle)) * std::sqrt(Value());
}

Vec3 RandomStream::OnUnitSphere() {
    const float height = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2 * kPi);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

Vec3 RandomStream::InUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    return direction * std::cbrt(Value());
}

Quat RandomStream::Rotation() {
    const Quat aim = FromToRotation(kForward, OnUnitSphere());
    return aim * AngleAxis(Range(0.0f, 360.0f), kForward);
}

RandomStream& Random::Stream() {
    static RandomStream stream;
    return stream;
}

}  // namespace palisk
