/*
 * Casts rays to find the ground below a point, to attach objects to what they stand on and to draw
 * the path of a throw. The downward helpers all go through GetRayCastBelow and differ in how far
 * above the point they start and in what they make of the hit.
 */
#include "framework/utils/Rays.h"

#include "combat/damage/HitData.h"
#include "engine/physics/Physics.h"
#include "framework/debug/Debug.h"

namespace palisk::Utils {
namespace {

// Metres that a ray starts above the point, to clear the surface that the point lies on.
constexpr float kPointClearance = 0.025f;
constexpr float kObjectClearance = 2;

}  // namespace

RayHit GetRayCastBelow(Vec3 position, float length, int mask) {
    return Physics::Raycast({position, kDown}, length, mask);
}

Vec3 GetPositionBelow(Vec3 position, float length, int mask) {
    const RayHit hit = GetRayCastBelow(position, length, mask);
    return hit ? hit.point : position;
}

Ref<SceneObject> GetParentBelow(Vec3 position) {
    return GetRayCastBelow(position + kUp * kPointClearance, kGroundRayLength, Physics::kDefaultMask).object;
}

void ParentToObjectBelow(Ref<SceneObject> object) {
    const int layer = object->Layer();
    // Keeps the ray, which starts above the object, from hitting the object itself. The old layer
    // must be put back afterwards.
    object->SetLayer(Layers::kIgnoreRaycast);
    const RayHit hit =
        GetRayCastBelow(object->Position() + kUp * kObjectClearance, kGroundRayLength, Physics::kDefaultMask);
    // Parenting the object to something in its own subtree would make a loop in the hierarchy.
    if (hit && !hit.object->IsUnder(object)) object->SetParent(hit.object);
    object->SetLayer(layer);
}

void Raycast(Vec3 position, Vec3 direction, HitData& hitData, float length, int mask) {
    if (const RayHit hit = Physics::Raycast({position, direction}, length, mask)) {
        hitData.Update(hit);
    } else {
        hitData.Clear();
    }
}

Vec3 PlotTrajectoryAtTime(Vec3 start, Vec3 velocity, float time) {
    return start + velocity * time + Physics::Gravity() * (0.5f * time * time);
}

void PlotTrajectory(Vec3 start, Vec3 velocity, float step, float maxTime, Color color, int mask) {
    Vec3 from = start;
    // A step of zero would never reach maxTime. With a step of 0.5 and a maxTime of 1.2, points at
    // 0.5 and 1.0 are tried.
    for (int i = 1; step > 0 && float(i) * step <= maxTime; ++i) {
        const Vec3 to = PlotTrajectoryAtTime(start, velocity, float(i) * step);
        // The segment that hits is not drawn.
        if (Physics::SegmentCast(from, to, mask)) return;
        Debug::DrawLine(std::exchange(from, to), to, color);
    }
}

}  // namespace palisk::Utils
