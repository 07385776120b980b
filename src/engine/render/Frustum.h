#pragma once

#include <array>

#include "engine/core/Maths.h"

namespace palisk {

/// The six planes around what a camera or the sun's shadow map covers.
class Frustum {
public:
    explicit Frustum(const Mat4& worldToClip);
    /// True when the box is inside or cut; may also be for one just outside a corner.
    bool Touches(const Bounds& box) const;

private:
    std::array<Vec4, 6> planes;
};

}  // namespace palisk
