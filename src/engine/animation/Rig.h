#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"

namespace palisk {

/// Plays one clip at a time on the objects below its owner, fading over from whatever pose the last one left.
/// What an earlier clip moved and the present one does not goes back to rest.
class Rig {
public:
    /// Starts from time 0; a null clip is the rest pose. Nothing moves before the next Advance.
    void Start(std::shared_ptr<const AnimationClip> newClip, float fadeSeconds = 0);
    /// Poses the objects, then sends the events that were passed to the owner's listeners. An event's handler may
    /// start another clip or destroy the owner: the interrupted clip then sends no more.
    void Advance(const Component& owner, float seconds, float speed = 1);

    /// Plays so far, not clamped: 2.5 is halfway through the third.
    float NormalizedTime() const { return float(clip ? time / clip->length : time); }
    bool HasEnded() const { return !clip || (!clip->loop && time >= clip->length); }

private:
    /// One property of one object. Rotations are held as (x, y, z, w); the others leave w alone.
    struct Binding {
        Ref<SceneObject> object;
        AnimationClip::Property property = AnimationClip::Property::Position;
        const AnimationClip::Channel* channel = nullptr;  // in the present clip
        Vec4 rest, fadedFrom, current;
    };

    void Bind(const SceneObject& root);
    void Pose(Binding& binding, float share) const;
    void SendEvents(const Component& owner);

    std::shared_ptr<const AnimationClip> clip;
    std::vector<Binding> bindings;
    double time = 0;
    float fadeLength = 0;
    float faded = 0;             // seconds
    std::size_t eventsSent = 0;  // over all plays of a looping clip
    int starts = 0;
    bool bound = false;
    bool settled = false;  // the last pose has been written
};

}  // namespace palisk
