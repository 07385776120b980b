#include "engine/render/Frustum.h"

namespace palisk {

// A point is inside where -w <= x, y, z <= w in clip space, and each of those six conditions is a plane.
Frustum::Frustum(const Mat4& worldToClip) {
    const Mat4 rows = glm::transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        planes[2 * axis] = rows[3] + rows[axis];
        planes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& box) const {
    for (const Vec4& plane : planes) {
        const float reach =
            std::abs(plane.x) * box.extents.x + std::abs(plane.y) * box.extents.y + std::abs(plane.z) * box.extents.z;
        if (!(Dot(Vec3(plane), box.center) + plane.w + reach >= 0)) return false;
    }
    return true;
}

}  // namespace palisk
