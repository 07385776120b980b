#pragma once

#include <array>
#include <string>

#include "engine/core/Maths.h"

namespace palisk::ColorExtensions {

/// From channels of 0..255.
Color RGBA(int red, int green, int blue, int alpha);
inline Color RGB(int red, int green, int blue) { return RGBA(red, green, blue, 255); }
/// The colour at 8 bits a channel, with an alpha of 0..255.
Color SetAlpha(Color color, int alpha);
/// "#RRGGBB"
std::string ToHex(Color color);
inline std::array<float, 4> ToArray(Color color) { return {color.r, color.g, color.b, color.a}; }

}  // namespace palisk::ColorExtensions
