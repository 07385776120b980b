/*
 * Turns samples of a clip into local transforms of the objects below a component. Start only
 * resets the state; the next Advance binds the clip's channels to objects. From then on Advance
 * moves the clock, blends from the pose held at binding, writes the result and then sends the
 * events that came due. Once the clip has ended and its fade is complete, later calls just add to
 * the clock.
 */
#include "engine/animation/Rig.h"

namespace palisk {

namespace {

using Property = AnimationClip::Property;

Vec4 Packed(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
Quat Unpacked(Vec4 packed) { return {packed.w, packed.x, packed.y, packed.z}; }

Vec4 Read(const SceneObject& object, Property property) {
    if (property == Property::Rotation) return Packed(object.LocalRotation());
    return {property == Property::Position ? object.LocalPosition() : object.LocalScale(), 0};
}

}  // namespace

void Rig::Start(std::shared_ptr<const AnimationClip> newClip, float fadeSeconds) {
    clip = std::move(newClip);
    time = 0;
    fadeLength = fadeSeconds;
    faded = 0;
    eventsSent = 0;
    ++starts;
    bound = settled = false;
}

void Rig::Advance(const Component& owner, float seconds, float speed) {
    time += double(seconds) * std::max(0.0f, speed);
    if (settled) return;
    if (!bound) Bind(*owner.Object());

    faded += seconds;
    // A fade length of 0 gives a share of 1 at once and never reaches the division.
    const float share = faded < fadeLength ? SmoothStep(0, 1, faded / fadeLength) : 1;
    for (Binding& binding : bindings) {
        if (binding.object) Pose(binding, share);
    }
    // Set before the events go out: a handler may call Start, and an assignment after that could
    // mark the new clip as settled before it was bound.
    settled = HasEnded() && share == 1;
    if (clip && !clip->events.empty()) SendEvents(owner);
}

// Objects are looked up anew for each clip, as parts are often attached after the owner was made.
void Rig::Bind(const SceneObject& root) {
    bound = true;
    std::erase_if(bindings, [](const Binding& binding) { return !binding.object; });
    for (Binding& binding : bindings) {
        // Start may have released the clip that these pointers lead into.
        binding.channel = nullptr;
        binding.fadedFrom = binding.current;
    }
    if (!clip) return;
    for (const AnimationClip::Channel& channel : clip->Channels()) {
        Ref<SceneObject> object = root.Find(channel.object);
        if (!object) object = root.FindDeep(channel.object);
        if (!object) continue;
        const auto known = std::ranges::find_if(bindings, [&](const Binding& binding) {
            return binding.object == object && binding.property == channel.property;
        });
        if (known != bindings.end()) {
            // The known binding keeps its first rest value, so a pose left by an earlier clip is
            // never taken for rest.
            known->channel = &channel;
        } else {
            const Vec4 rest = Read(*object, channel.property);
            bindings.push_back({object, channel.property, &channel, rest, rest, rest});
        }
    }
}

void Rig::Pose(Binding& binding, float share) const {
    if (binding.property == Property::Rotation) {
        Quat rotation = Unpacked(binding.rest);
        if (binding.channel) rotation *= Euler(clip->Sample(*binding.channel, float(time)));
        if (share < 1) rotation = Lerp(Unpacked(binding.fadedFrom), rotation, share);
        binding.current = Packed(rotation);
        binding.object->SetLocalRotation(rotation);
        return;
    }
    const bool isPosition = binding.property == Property::Position;
    Vec3 value(binding.rest);
    if (binding.channel) {
        const Vec3 key = clip->Sample(*binding.channel, float(time));
        // Keys are relative to rest: with a rest of 2, a key of 1.5 gives the position 3.5 but the
        // scale 3.
        value = isPosition ? value + key : value * key;
    }
    value = Lerp(Vec3(binding.fadedFrom), value, share);
    binding.current = {value, 0};
    isPosition ? binding.object->SetLocalPosition(value) : binding.object->SetLocalScale(value);
}

void Rig::SendEvents(const Component& owner) {
    const Ref<const Component> sender = &owner;
    // Keeps the clip alive while its events are read, even if a handler starts another.
    const auto playing = clip;
    const int start = starts;
    const std::size_t count = playing->events.size();
    while (playing->loop || eventsSent < count) {
        const AnimationEvent& event = playing->events[eventsSent % count];
        // Events must be in order of time, as the first that is not due ends the search. With 2
        // events and a length of 3 s, number 5 counted from 0 is the second event of the third
        // play, due at 6 s plus its own time.
        if (double(eventsSent / count) * playing->length + event.time > time) return;
        ++eventsSent;
        for (const Ref<IAnimationListener>& listener : owner.Object()->GetComponents<IAnimationListener>()) {
            if (listener) listener->OnAnimationEvent(event.name);
        }
        // The sender is tested first, because owner may no longer exist.
        if (!sender || !owner.IsRunning() || owner.IsPendingDestruction() || starts != start) return;
    }
}

}  // namespace palisk
