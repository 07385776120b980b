#pragma once

#include "camera_audio/audio/VirtualAudioSource.h"

namespace palisk {

class VirtualAudioListener;

/// Heard as the nearest view hears it. Every 3D effect and scene ambience is of this kind.
class VirtualAudioSource_ClosestListenerOnly : public VirtualAudioSource {
public:
    void Initialize() override;

    float Volume() const { return source->volume; }
    void SetVolume(float volume) { Set(&SoundSource::volume, volume); }
    /// The earlier one of a tie; empty without listeners.
    Ref<VirtualAudioListener> GetClosestListener() const;

    bool force3DSoundOnStartup = true;
    bool lockPlayingClipToListener = false;  // keeps the listener that was nearest when the clip started

private:
    void BeginPass(float delay) override;
    void Adjust() override;

    Ref<VirtualAudioListener> closestListener;
};

}  // namespace palisk
