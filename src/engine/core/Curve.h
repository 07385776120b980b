#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Reflection.h"

namespace palisk {

struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope on arrival
    float outTangent = 0;
};
REFLECT(CurveKey, time, value, inTangent, outTangent);

/// A cubic curve through keys in time order. Outside its range it gives the end key's value exactly; without keys, 0.
///
/// In data: `[[0, 0], [0.3, 1], [1, 0]]` (as Through), a number (constant), or `{keys: [[time, value, in, out]]}`.
struct Curve {
    std::vector<CurveKey> keys;

    /// A smooth curve through (time, value) points that never overshoots them; two points give a straight line.
    static Curve Through(const std::vector<Vec2>& points);
    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
};
template <>
const Type& TypeOf<Curve>();

}  // namespace palisk
