/*
 * Creation finds or adds the source and routes it; the first frame chooses the clip and starts it
 * only if `playOnAwake` is set.
 */
#include "camera_audio/audio/RandomAudioClip.h"

#include "camera_audio/audio/Audio.h"
#include "engine/assets/Resources.h"

namespace palisk {

REGISTER_CLASS(RandomAudioClip, Component, audioClips);

void RandomAudioClip::OnCreate() {
    audioSource = Object()->GetOrAddComponent<SoundSource>();
    if (const auto defaultMixer = Resources::Load<SoundMixer>(Audio::kMixerPath)) {
        audioSource->group = defaultMixer->FindGroup("SFX");
    }
}

void RandomAudioClip::OnFirstFrame() {
    // With an empty list the source keeps the clip it already has, and may still play it.
    if (!audioClips.empty()) audioSource->clip = audioClips[Random::Range(0, int(audioClips.size()))];
    if (audioSource->playOnAwake && audioSource->clip) Run(PlayOnce());
}

Routine RandomAudioClip::PlayOnce() {
    audioSource->Play();
    co_await RealSeconds(audioSource->clip->Length());
    // Takes the source along too, through OnDestroy.
    DestroyComponent();
}

void RandomAudioClip::OnDestroy() {
    if (audioSource) audioSource->DestroyComponent();
}

}  // namespace palisk
