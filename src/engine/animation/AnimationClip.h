// Keyed motion of the objects below an Animator or a ClipPlayer, with named events. In data:
//
//     length: 0.6                      # seconds; without it, up to the last key or event
//     loop: true
//     tracks:                          # by object name at any depth, by slash path, or "." for the player's own object
//       Hips: {position: [[0, 0, 0, 0], [0.15, 0, 0.06, 0], [0.3, 0, 0, 0], [0.45, 0, 0.06, 0]]}
//       LegL: {rotation: [[0, -40, 0, 0], [0.3, 35, 0, 0]]}                  # keys are [time, x, y, z]
//       LegR: {rotation: [[0, -40, 0, 0], [0.3, 35, 0, 0]], shift: 0.3}
//     events: [[0, StepLeft], [0.3, StepRight]]
//
// Keys are relative to the pose in which an object was first found, so one clip fits many models: a position is added
// to it, a rotation (pitch, yaw, roll, of any size) turns it about its own axes, a scale multiplies it. What no clip
// keys is never written. A looping track whose last key comes before the end flows back into its first key.
#pragma once

#include "engine/core/Curve.h"

namespace palisk {

struct AnimationTrack {
    std::vector<Vec4> position;
    std::vector<Vec4> rotation;
    std::vector<Vec4> scale;
    float shift = 0;      // seconds by which the keys run ahead of the clip
    bool linear = false;  // straight from key to key instead of a smooth curve
};
REFLECT(AnimationTrack, position, rotation, scale, shift, linear);

struct AnimationEvent {
    float time = 0;  // seconds; anything past the end means the end
    std::string name;
};
REFLECT(AnimationEvent, time, name);

/// Implemented by components beside an Animator or ClipPlayer that want its clips' events.
class IAnimationListener {
public:
    virtual void OnAnimationEvent(std::string_view name) = 0;

protected:
    ~IAnimationListener() = default;
};

class AnimationClip : public Asset {
public:
    float length = 0;
    bool loop = false;
    std::map<std::string, AnimationTrack> tracks;
    std::vector<AnimationEvent> events;

    enum class Property { Position, Rotation, Scale };

    /// One keyed property of one object.
    struct Channel {
        std::string object;
        Property property = Property::Position;
        float shift = 0;
        std::array<Curve, 3> axes;
    };

    /// Call it yourself after filling a clip in code.
    void OnLoaded() override;

    const std::vector<Channel>& Channels() const { return channels; }
    /// `time` counts from the start of the first play: it wraps in a looping clip and holds the end in any other.
    Vec3 Sample(const Channel& channel, float time) const;

private:
    void AddChannel(const std::string& object, Property property, const AnimationTrack& track, std::vector<Vec4> keys);

    std::vector<Channel> channels;
};

}  // namespace palisk
