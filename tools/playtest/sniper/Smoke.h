#pragma once

#include "engine/core/Maths.h"

namespace palisk::Smoke {

/// The share of the light from `to` that reaches `from` through the scene's blended puffs: smoke, dust and flame,
/// which cover what is behind them (added light does not). Each puff is a disc facing the eye, as wide as it is drawn,
/// with its drawn opacity at the middle thinning to none at the rim. The puffs are read afresh once a frame.
float Transmission(Vec3 from, Vec3 to);

/// A figure at `to` is hidden from an eye at `from` once less than a third of its light gets through.
inline bool Hides(Vec3 from, Vec3 to) {
    constexpr float kSeenThrough = 1.0f / 3;
    return Transmission(from, to) < kSeenThrough;
}

}  // namespace palisk::Smoke
