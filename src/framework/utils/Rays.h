// Ray casts for the ground below a point, and along a throw.
#pragma once

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"

namespace palisk {

struct HitData;
struct RayHit;

namespace Utils {

inline constexpr float kGroundRayLength = 100;  // metres

Ref<SceneObject> GetParentBelow(Vec3 position);
void ParentToObjectBelow(Ref<SceneObject> object);
/// The position itself over empty space.
Vec3 GetPositionBelow(Vec3 position, float length = kGroundRayLength, int mask = Layers::kAll);
/// An empty record over empty space.
RayHit GetRayCastBelow(Vec3 position, float length = kGroundRayLength, int mask = Layers::kAll);
/// Fills or clears `hitData`.
void Raycast(Vec3 position, Vec3 direction, HitData& hitData, float length, int mask);

Vec3 PlotTrajectoryAtTime(Vec3 start, Vec3 velocity, float time);
/// Debug lines along a throw, until it meets something.
void PlotTrajectory(Vec3 start, Vec3 velocity, float step, float maxTime, Color color = {1, 0, 0},
                    int mask = Layers::Bit(Layers::kDefault));

}  // namespace Utils
}  // namespace palisk
