/*
 * Tilts a vector by two separately drawn angles; the roll acts first, since quaternion products
 * apply from the right.
 */
#include "framework/extensions/Vector3Extensions.h"

#include "engine/core/Random.h"

namespace palisk::Vector3Extensions {

Vec3 RandomAngleOffset(Vec3 v, float degrees) {
    const Quat roll = AngleAxis(Random::Range(-degrees, degrees), kForward);
    const Quat pitch = AngleAxis(Random::Range(-degrees, degrees), kRight);
    return pitch * (roll * v);
}

}  // namespace palisk::Vector3Extensions
