// The layer table, read from the resource "Data/Layers". Every object is on one of 32 layers; a mask has a bit each.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace palisk::Layers {

inline constexpr int kCount = 32;
inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kAll = -1;  // as a mask

/// -1 for an unknown name.
int Find(std::string_view name);
/// Throws for an unknown name.
int Named(std::string_view name);
/// Empty for an unused layer.
const std::string& NameOf(int layer);

constexpr int Bit(int layer) { return int(1u << layer); }
constexpr bool InMask(int layer, int mask) { return (mask & Bit(layer)) != 0; }
int Mask(std::initializer_list<std::string_view> names);

}  // namespace palisk::Layers
