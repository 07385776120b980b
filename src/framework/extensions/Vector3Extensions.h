/*
 * Changes or reads single components of a vector. The adding, absolute, flattening and clamping
 * helpers go through SetX, SetY and SetZ, so they leave the other two components as they were.
 */
#pragma once

#include <array>

#include "framework/utils/MathUtils.h"

/// Each gives a changed copy.
namespace palisk::Vector3Extensions {

inline Vec3 SetX(Vec3 v, float x) { return {x, v.y, v.z}; }
inline Vec3 SetY(Vec3 v, float y) { return {v.x, y, v.z}; }
inline Vec3 SetZ(Vec3 v, float z) { return {v.x, v.y, z}; }
inline Vec3 AddX(Vec3 v, float x) { return SetX(v, v.x + x); }
inline Vec3 AddY(Vec3 v, float y) { return SetY(v, v.y + y); }
inline Vec3 AddZ(Vec3 v, float z) { return SetZ(v, v.z + z); }
inline Vec3 AbsX(Vec3 v) { return SetX(v, std::abs(v.x)); }
inline Vec3 AbsY(Vec3 v) { return SetY(v, std::abs(v.y)); }
inline Vec3 AbsZ(Vec3 v) { return SetZ(v, std::abs(v.z)); }
// Applied twice, it gives the first vector back. It is a mirroring, so it also turns a left-handed
// set of axes into a right-handed one.
inline Vec3 SwitchYZ(Vec3 v) { return {v.x, v.z, v.y}; }
// (3, 5, 4) becomes (3, 0, 4); the length is not restored.
inline Vec3 Flatten(Vec3 v, float y = 0) { return SetY(v, y); }

inline Vec3 ClampX(Vec3 v, float min, float max) { return SetX(v, Clamp(v.x, min, max)); }
inline Vec3 ClampY(Vec3 v, float min, float max) { return SetY(v, Clamp(v.y, min, max)); }
inline Vec3 ClampZ(Vec3 v, float min, float max) { return SetZ(v, Clamp(v.z, min, max)); }
using MathUtils::ClampAngle;
// The limits go to ClampAngle and not to the plain Clamp.
inline Vec3 ClampXAsAngle(Vec3 v, float min, float max) { return SetX(v, ClampAngle(v.x, min, max)); }
inline Vec3 ClampYAsAngle(Vec3 v, float min, float max) { return SetY(v, ClampAngle(v.y, min, max)); }
inline Vec3 ClampZAsAngle(Vec3 v, float min, float max) { return SetZ(v, ClampAngle(v.z, min, max)); }

/// Turned about the world's z axis and then its x axis, each by up to that many degrees either way.
Vec3 RandomAngleOffset(Vec3 v, float degrees);

inline std::array<float, 3> ToArray(Vec3 v) { return {v.x, v.y, v.z}; }
// One such component is enough; infinity does not count.
inline bool IsNan(Vec3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }
// Compares signed values: (-5, 2, 1) gives 2.
inline float MaxComponent(Vec3 v) { return std::max({v.x, v.y, v.z}); }
inline float MinComponent(Vec3 v) { return std::min({v.x, v.y, v.z}); }

}  // namespace palisk::Vector3Extensions
