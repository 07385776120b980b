/*
 * Turns the keyed tracks of a clip into curves that can be sampled at any time. OnLoaded settles
 * the length, puts the events in order and has AddChannel build one channel of three curves for
 * each keyed property. Sample then reads those curves, so changes to the tracks show only after
 * another OnLoaded.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/core/Time.h"

namespace palisk {

REGISTER_CLASS(AnimationClip, Asset, length, loop, tracks, events);

namespace {

Curve Polyline(const std::vector<Vec2>& points) {
    Curve curve;
    for (const Vec2 point : points) {
        CurveKey key{point.x, point.y};
        // Both ends of a segment get its slope, which makes it straight: from (0, 0) to (0.5, 1)
        // it is 2. Keys at the same time are skipped, as the division would be by zero.
        if (!curve.keys.empty() && point.x > curve.keys.back().time) {
            CurveKey& previous = curve.keys.back();
            previous.outTangent = key.inTangent = (key.value - previous.value) / (key.time - previous.time);
        }
        curve.keys.push_back(key);
    }
    return curve;
}

/// The keys of three plays in a row, so that the middle one has the right slopes at its seams.
std::vector<Vec4> Cycled(const std::vector<Vec4>& keys, float length) {
    std::vector<Vec4> cycled;
    for (const float offset : {-length, 0.0f, length}) {
        for (const Vec4 key : keys) cycled.push_back(key + Vec4(offset, 0, 0, 0));
    }
    return cycled;
}

}  // namespace

void AnimationClip::OnLoaded() {
    if (length <= 0) {
        // Starting from one frame keeps the length above zero even for a clip without keys, as
        // Repeat in Sample needs.
        length = Time::kFrame;
        for (const AnimationEvent& event : events) length = std::max(length, event.time);
        for (const auto& [object, track] : tracks) {
            for (const auto* keys : {&track.position, &track.rotation, &track.scale}) {
                for (const Vec4 key : *keys) length = std::max(length, key.x);
            }
        }
    }
    for (AnimationEvent& event : events) event.time = Clamp(event.time, 0.0f, length);
    // A stable sort keeps events of the same time in their written order.
    std::ranges::stable_sort(events, {}, &AnimationEvent::time);

    channels.clear();
    for (const auto& [object, track] : tracks) {
        AddChannel(object, Property::Position, track, track.position);
        AddChannel(object, Property::Rotation, track, track.rotation);
        AddChannel(object, Property::Scale, track, track.scale);
    }
}

void AnimationClip::AddChannel(const std::string& object, Property property, const AnimationTrack& track,
                               std::vector<Vec4> keys) {
    if (keys.empty()) return;
    std::ranges::stable_sort(keys, {}, [](Vec4 key) { return key.x; });
    // Keys that span the full length already reach the seam; repeating them would put two keys at
    // one time. Keys at 0 and 0.3 in a clip of 0.6 become -0.6, -0.3, 0, 0.3, 0.6 and 0.9, still
    // in order.
    if (loop && keys.back().x - keys.front().x < length) keys = Cycled(keys, length);

    Channel channel{object, property, track.shift, {}};
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<Vec2> points;
        for (const Vec4 key : keys) points.emplace_back(key.x, key[axis + 1]);
        channel.axes[axis] = track.linear ? Polyline(points) : Curve::Through(points);
    }
    channels.push_back(std::move(channel));
}

Vec3 AnimationClip::Sample(const Channel& channel, float time) const {
    time += channel.shift;
    // With a length of 0.6 and a shift of 0.3, time 0.4 becomes 0.7, which reads 0.1 in a looping
    // clip and 0.6 in any other.
    time = loop ? Repeat(time, length) : std::min(time, length);
    return {channel.axes[0].Evaluate(time), channel.axes[1].Evaluate(time), channel.axes[2].Evaluate(time)};
}

}  // namespace palisk
