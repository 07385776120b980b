#pragma once

#include "engine/core/Maths.h"

namespace palisk {

class SniperScript;

/// Where a point is in a post's wide view, 0..1 from the lower left corner, whatever its camera is showing.
Vec2 InWideView(const SniperScript& post, Vec3 point);

/// Inside the wide view with a little room to aim: a mark at the very edge is as good as gone.
inline bool IsWellInside(Vec2 point) { return Rect{0.02f, 0.02f, 0.96f, 0.96f}.Contains(point); }

}  // namespace palisk
