/*
 * Projects a world point from the post's spawn pose, with the default field of view of its current
 * weapon.
 */
#include "playtest/sniper/WideView.h"

#include "engine/render/Camera.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

Vec2 InWideView(const SniperScript& post, Vec3 point) {
    const Vec3 local = Inverse(post.spawnData.rotation) * (point - post.spawnData.position);
    // The floor on z keeps the division finite for points beside or behind the post.
    const float height = 2 * std::max(local.z, 0.01f) * std::tan(post.currentWeapon->defaultFov * kDegToRad / 2);
    return Vec2(local.x / post.camera->Aspect(), local.y) / height + 0.5f;
}

}  // namespace palisk
