#pragma once

#include "camera_audio/audio/Audio.h"

namespace palisk {

/// Fades one source in real time and then removes itself; after a fade out, the source too.
class FadeAudio : public Component {
public:
    /// `In` rises from silence to the source's volume; only `To` uses `volume`.
    void Initialize(Ref<SoundSource> source, Audio::FadeTypes type, float seconds, float volume);

private:
    void OnFrame() override;

    Ref<SoundSource> audioSource;
    Audio::FadeTypes fadeType = Audio::FadeTypes::In;
    float duration = 0;        // seconds so far
    float sourceDuration = 0;  // seconds in all
    float sourceVolume = 0;
    float targetVolume = 0;
};

}  // namespace palisk
