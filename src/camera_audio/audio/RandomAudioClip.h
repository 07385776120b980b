#pragma once

#include "engine/audio/SoundSource.h"

namespace palisk {

/// Gives its object's source one of several clips, on the 2D effect group. If the source plays on awake, it plays
/// the clip once and both components go.
class RandomAudioClip : public Component {
public:
    std::vector<std::shared_ptr<SoundClip>> audioClips;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    Routine PlayOnce();

    Ref<SoundSource> audioSource;
};

}  // namespace palisk
