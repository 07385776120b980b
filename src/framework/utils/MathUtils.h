#pragma once

#include "engine/core/SceneObject.h"

/// Geometry shared by movement and aiming.
namespace palisk::MathUtils {

/// `lineVec` has unit length.
Vec3 ProjectPointOnLine(Vec3 linePoint, Vec3 lineVec, Vec3 point);
/// For a point on the line: 0 on the segment, 1 at or before its first end, 2 beyond its second.
int PointOnWhichSideOfLineSegment(Vec3 linePoint1, Vec3 linePoint2, Vec3 point);
/// The nearest point of the segment.
Vec3 ProjectPointOnLineSegment(Vec3 linePoint1, Vec3 linePoint2, Vec3 point);
bool IsProjectPointOnLineSegment(Vec3 linePoint1, Vec3 linePoint2, Vec3 point);

/// Where the segments p1-p2 and p3-p4 cross, seen from above; the result has y = 0.
bool LineSegmentsIntersection(Vec3& intersection, Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4);
bool LineLineIntersection(Vec3& intersection, Vec3 linePoint1, Vec3 lineVec1, Vec3 linePoint2, Vec3 lineVec2);
bool CircleCircleIntersection(Vec3 c1, float r1, Vec3 c2, float r2);
bool PointInCircleCircleIntersection(Vec3 p, Vec3 c1, float r1, Vec3 c2, float r2);

/// Positive when the direction lies to the right of forward.
inline float LeftRight(Vec3 forward, Vec3 direction, Vec3 up) { return Dot(Cross(forward, direction), up); }
/// Positive when it lies in front.
inline float FrontBack(Vec3 forward, Vec3 direction) { return Dot(direction, forward); }

/// The velocity of a throw from the source, `angle` degrees above level, that lands at the end position.
Vec3 CalculateBallisticVelocity(Vec3 endPosition, Ref<SceneObject> source, float angle = 45);
float CalculateJumpSpeed(float jumpHeight, float gravity);

/// Clamps an angle that may be given a full turn away from its range, as Euler angles are.
float ClampAngle(float angle, float min, float max);
/// The remainder in 0..m, also for a negative x.
inline float FloatMod(float x, float m) { return std::fmod(std::fmod(x, m) + m, m); }

}  // namespace palisk::MathUtils
