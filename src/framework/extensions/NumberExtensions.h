/*
 * Small helpers for numbers and layer masks. The mask functions return a new mask and leave their
 * argument alone; the overloads that take a name look up the layer's number and pass it on.
 */
#pragma once

#include "engine/core/Layers.h"

namespace palisk {

namespace FloatExtensions {
constexpr bool IsBetween(float value, float min, float max) { return min <= value && value <= max; }
}  // namespace FloatExtensions

namespace LayerMaskExtensions {
// Keeps only the low bits of the number, so with a count of 32 layer 33 becomes 1.
constexpr int LayerBit(int layer) { return Layers::Bit(layer & (Layers::kCount - 1)); }
constexpr int AddLayer(int mask, int layer) { return mask | LayerBit(layer); }
constexpr int RemoveLayer(int mask, int layer) { return mask & ~LayerBit(layer); }
// Toggling the same layer twice gives the first mask back.
constexpr int ToggleLayer(int mask, int layer) { return mask ^ LayerBit(layer); }
inline int AddLayer(int mask, std::string_view layer) { return AddLayer(mask, Layers::Named(layer)); }
inline int RemoveLayer(int mask, std::string_view layer) { return RemoveLayer(mask, Layers::Named(layer)); }
inline int ToggleLayer(int mask, std::string_view layer) { return ToggleLayer(mask, Layers::Named(layer)); }
}  // namespace LayerMaskExtensions

namespace IntegerExtensions {
using namespace LayerMaskExtensions;  // a mask is an int

/// The next number, or `wrap` after `max`.
constexpr int WrapAdd(int value, int max, int wrap = 1) { return value >= max ? wrap : value + 1; }
// Compared with 0 and not 1, because -3 % 2 is -1.
constexpr bool IsOdd(int value) { return value % 2 != 0; }
}  // namespace IntegerExtensions

}  // namespace palisk
