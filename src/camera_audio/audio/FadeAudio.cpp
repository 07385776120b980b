/*
 * Initialize settles the start and end volumes, and OnFrame blends between them until the time is
 * up.
 */
#include "camera_audio/audio/FadeAudio.h"

namespace palisk {

REGISTER_CLASS(FadeAudio, Component);

void FadeAudio::Initialize(Ref<SoundSource> source, Audio::FadeTypes type, float seconds, float volume) {
    audioSource = source;
    fadeType = type;
    duration = 0;
    sourceDuration = seconds;
    // Both ends begin at the source's current volume: In keeps it as its goal, Out and To as their
    // start.
    sourceVolume = targetVolume = source->volume;
    switch (type) {
        case Audio::FadeTypes::In: source->volume = sourceVolume = 0; break;
        case Audio::FadeTypes::Out: targetVolume = 0; break;
        case Audio::FadeTypes::To: targetVolume = volume; break;
    }
}

void FadeAudio::OnFrame() {
    if (!audioSource) return DestroyComponent();
    duration += Time::RealDelta();
    const bool done = duration >= sourceDuration;
    // A zero duration counts as done at once, so it never divides. A fade from 0.8 to 0 over 0.5 s
    // stands at 0.4 after 0.25 s.
    audioSource->volume = done ? targetVolume : Lerp(sourceVolume, targetVolume, duration / sourceDuration);
    if (!done) return;
    if (fadeType == Audio::FadeTypes::Out) audioSource->DestroyComponent();
    DestroyComponent();
}

}  // namespace palisk
