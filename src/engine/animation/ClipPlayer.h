#pragma once

#include "engine/animation/Playback.h"
#include "engine/animation/Rig.h"

namespace palisk {

/// Plays one clip on the objects below it: `ClipPlayer: {clip: Animation/Windmill}`, or with the clip written in place.
/// While it plays it writes the keyed poses every frame, so a late hook may add to them.
class ClipPlayer : public Playback {
public:
    std::shared_ptr<AnimationClip> clip;
    bool playOnEnable = true;
    float speed = 1;

    /// Starts from the beginning, unless it is playing already.
    void Play();
    void Rewind() { rig.Start(clip); }
    /// Leaves the objects as they are.
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    bool Advance(float seconds) override;

    Rig rig;
    bool playing = false;
};

}  // namespace palisk
