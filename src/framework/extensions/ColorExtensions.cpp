/*
 * Maps colour channels between floats of 0 to 1 and whole steps of 0 to 255.
 */
#include "framework/extensions/ColorExtensions.h"

#include <fmt/core.h>

namespace palisk::ColorExtensions {
namespace {

constexpr int kFull = 255;

// Clamped first, so that 1.5 gives 255 and fits the two digits of ToHex.
int ToByte(float channel) { return RoundToInt(Clamp01(channel) * kFull); }
// Only the top is capped: 300 gives 1.
float FromByte(int channel) { return float(std::min(channel, kFull)) / kFull; }

}  // namespace

Color RGBA(int red, int green, int blue, int alpha) {
    return {FromByte(red), FromByte(green), FromByte(blue), FromByte(alpha)};
}

Color SetAlpha(Color color, int alpha) { return RGBA(ToByte(color.r), ToByte(color.g), ToByte(color.b), alpha); }

std::string ToHex(Color color) {
    return fmt::format("#{:02X}{:02X}{:02X}", ToByte(color.r), ToByte(color.g), ToByte(color.b));
}

}  // namespace palisk::ColorExtensions
