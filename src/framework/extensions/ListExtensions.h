#pragma once

#include <array>
#include <span>

#include "engine/core/Random.h"

namespace palisk {

namespace RandomExtensions {
template <class List>
void Shuffle(RandomStream& random, List& list) {
    for (int n = int(std::size(list)); n > 1; --n) std::swap(list[random.Range(0, n)], list[n - 1]);
}
}  // namespace RandomExtensions

namespace ListExtensions {
template <class List>
void Shuffle(List& list) {
    RandomExtensions::Shuffle(Random::Stream(), list);
}

/// Takes an element out and puts it in elsewhere; nothing happens when an index is out of range.
template <class List>
void Move(List& list, int oldIndex, int newIndex) {
    if (std::min(oldIndex, newIndex) < 0 || std::max(oldIndex, newIndex) >= std::ssize(list)) return;
    const auto from = list.begin() + oldIndex;
    const auto to = list.begin() + newIndex;
    if (from < to) {
        std::rotate(from, from + 1, to + 1);
    } else {
        std::rotate(to, from, from + 1);
    }
}
}  // namespace ListExtensions

namespace ArrayExtensions {
inline Vec3 ToVector3(std::span<const float> xyz) { return {xyz[0], xyz[1], xyz[2]}; }
inline Color ToColor(std::span<const float> rgba) { return {rgba[0], rgba[1], rgba[2], rgba[3]}; }
inline Quat ToQuaternion(std::span<const float> xyzw) { return {xyzw[3], xyzw[0], xyzw[1], xyzw[2]}; }
}  // namespace ArrayExtensions

namespace QuaternionExtensions {
inline std::array<float, 4> ToArray(Quat q) { return {q.x, q.y, q.z, q.w}; }
}  // namespace QuaternionExtensions

}  // namespace palisk
