/*
 * Drives a real source through one named routine, which starts it, adjusts it in each frame while
 * it plays and, with `loopCoroutine`, starts it again. Subclasses supply BeginPass and Adjust, and
 * can widen RealSources, which Pause, Stop and the setters go through. Enabling initializes only
 * if `source` is already set.
 */
#include "camera_audio/audio/VirtualAudioSource.h"

#include "camera_audio/audio/VirtualAudioListener.h"
#include "framework/debug/Debug.h"

namespace palisk {

REGISTER_CLASS(VirtualAudioSource, Component, source, playOnEnable, loopCoroutine);

void VirtualAudioSource::OnEnable() {
    if (source) Initialize();
}

void VirtualAudioSource::OnDisable() {
    if (source) source->SetEnabled(false);
    Stop();
}

void VirtualAudioSource::Initialize() {
    source->SetEnabled(true);
    if (playOnEnable) Play();
}

void VirtualAudioSource::PlayDelayed(Ref<VirtualAudioSource> runner, float delay) {
    pauseAudio = false;
    // Stopped by name first, so that a restart never leaves two routines steering the same source.
    runner->StopRoutine(PLAY_AUDIO_SOURCE_STRING);
    // A stopped routine doesn't reach its own last line, so the flag is cleared for it.
    runner->isCoroutinePlaying = false;
    runner->Run(runner->PlayAudioSource(delay), PLAY_AUDIO_SOURCE_STRING);
}

void VirtualAudioSource::Pause() {
    // Also keeps the routine from beginning another pass once the current one ends.
    pauseAudio = true;
    for (const Ref<SoundSource>& real : RealSources()) {
        if (real) real->Pause();
    }
}

void VirtualAudioSource::Stop() {
    StopRoutine(PLAY_AUDIO_SOURCE_STRING);
    isCoroutinePlaying = false;
    for (const Ref<SoundSource>& real : RealSources()) {
        if (real) real->Stop();
    }
}

void VirtualAudioSource::SetPlaybackTime(float seconds) {
    for (const Ref<SoundSource>& real : RealSources()) {
        if (real) real->SetPlaybackTime(seconds);
    }
}

void VirtualAudioSource::SetTimeSamples(int frames) {
    for (const Ref<SoundSource>& real : RealSources()) {
        if (real) real->SetTimeSamples(frames);
    }
}

bool VirtualAudioSource::CheckSource() const {
    if (source) return true;
    Debug::LogWarning(
        "No AudioSource assigned to this virtual source! An AudioSource must be assigned for in order to function "
        "properly!");
    return false;
}

Routine VirtualAudioSource::PlayAudioSource(float delay) {
    if (!CheckSource()) co_return;
    if (!source->IsRunning()) {
        Debug::LogWarning("Cannot play a disabled AudioSource");
        co_return;
    }
    isCoroutinePlaying = true;
    // The first pass runs even without a listener; repeats need at least one enabled.
    do {
        // Only the first pass is delayed: given 2 s, the exchange passes on 2 and leaves 0 for the
        // repeats.
        BeginPass(std::exchange(delay, 0.0f));
        // `source` may be destroyed during a wait, so it is tested again after each one.
        while (source && source->IsPlaying()) {
            Adjust();
            co_await NextFrame();
        }
        // Without this wait, a looping source that fails to start would spin here forever within a
        // single frame.
        if (source) co_await NextFrame();
    } while (loopCoroutine && !pauseAudio && !VirtualAudioListener::allListeners.empty() && source &&
             source->IsRunning());
    isCoroutinePlaying = false;
}

}  // namespace palisk
