#pragma once

#include "camera_audio/audio/VirtualAudioSource.h"

namespace palisk {

/// Heard from every view at once: one copy of the real source's object for each, sharing the volume.
class VirtualAudioSource_NormalizedMultiSources : public VirtualAudioSource {
public:
    /// Destroys the copies that no listener needs any more.
    void CleanUpDuplicateSources();

    bool force3DSoundOnStartup = true;
    float volume = 1;
    std::vector<Ref<SoundSource>> sourceCopies;  // the first is `source` itself

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void BeginPass(float delay) override;
    void Adjust() override;
    std::span<const Ref<SoundSource>> RealSources() const override { return sourceCopies; }

    void KeepCopies(std::size_t count);

    std::size_t listenersInPass = 0;
};

}  // namespace palisk
