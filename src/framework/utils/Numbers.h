// Easing curves on 0..1, headings and the ground grid.
#pragma once

#include <array>

#include "engine/core/Maths.h"

namespace palisk::Utils {

inline float StandardSCurve(float x) { return (3 - 2 * x) * x * x; }
inline float StandardSCurveInverseY(float x) { return 1 - StandardSCurve(x); }
inline float StandardParabole(float x) { return x * x; }
inline float StandardParaboleInverseY(float x) { return 1 - StandardParabole(x - 1); }
/// A whole percentage, 0 to 1 with both ends.
float RandomPercentage();
/// A heading about the vertical axis.
inline Quat ConvertDegreesToQuaternion(float degrees) { return AngleAxis(degrees, kUp); }

using Grid = std::array<int, 2>;
Grid GetGrid(Vec3 position);
inline bool GridsEqual(Grid a, Grid b) { return a == b; }

}  // namespace palisk::Utils
