/*
 * Turns authored points into cubic curves and samples them. Through works out the tangents and
 * stores them in the keys; Constant and Linear build on it, while EaseInOut leaves its tangents at
 * zero. Evaluate finds its span by binary search, so the keys must be in time order. In data,
 * ReadShorthand takes a number or a list of points and returns false for other kinds.
 */
#include "engine/core/Curve.h"

#include "engine/core/Serialization.h"

namespace palisk {
namespace {

// Points at the same time, or out of order, give 0 rather than a division by zero.
float Slope(Vec2 from, Vec2 to) { return to.x > from.x ? (to.y - from.y) / (to.x - from.x) : 0; }

bool ReadShorthand(const Json& json, void* curve) {
    if (json.IsNumber()) {
        *static_cast<Curve*>(curve) = Curve::Constant(json.AsFloat());
    } else if (json.IsArray()) {
        std::vector<Vec2> points;
        FromJson(json, points);
        *static_cast<Curve*>(curve) = Curve::Through(points);
    }
    return json.IsNumber() || json.IsArray();
}

}  // namespace

REFLECT(Curve, keys);

template <>
const Type& TypeOf<Curve>() {
    static const Type type = [] {
        Type described = reflection::Describe(static_cast<Curve*>(nullptr));
        described.readShorthand = ReadShorthand;
        return described;
    }();
    return type;
}

Curve Curve::Through(const std::vector<Vec2>& points) {
    Curve curve;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool first = i == 0, last = i + 1 == points.size();
        const float before = first ? 0 : Slope(points[i - 1], points[i]);
        const float after = last ? 0 : Slope(points[i], points[i + 1]);
        // The harmonic mean of the two slopes, and a flat tangent at a peak, keep every span monotonic.
        float tangent = before * after > 0 ? 2 * before * after / (before + after) : 0;
        // One of the two slopes is 0 at an end, so the sum is the slope of the only neighbouring
        // span. With two points both tangents equal that slope, which makes the line straight.
        if (first || last) tangent = before + after;
        curve.keys.push_back({points[i].x, points[i].y, tangent, tangent});
    }
    return curve;
}

Curve Curve::Constant(float value) { return Through({{0, value}}); }

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return Through({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // Zero tangents at both ends reduce Evaluate to t * t * (3 - 2 * t): a quarter of the way in
    // time gives about 0.16 of the rise.
    return {{{startTime, startValue}, {endTime, endValue}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time >= keys.back().time) return keys.back().value;
    // Written as a negation so that a NaN time also ends here, and the search below is sure to
    // find a key on either side.
    if (!(time > keys.front().time)) return keys.front().value;

    const auto next = std::ranges::upper_bound(keys, time, {}, &CurveKey::time);
    const CurveKey &a = next[-1], &b = *next;
    const float span = b.time - a.time;
    const float t = (time - a.time) / span, u = 1 - t;
    // Cubic Hermite form. The tangents are slopes per unit of time, so span scales them to the 0
    // to 1 range of t.
    return a.value + (b.value - a.value) * t * t * (3 - 2 * t) + span * t * u * (a.outTangent * u - b.inTangent * t);
}

}  // namespace palisk
