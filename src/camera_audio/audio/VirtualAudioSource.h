#pragma once

#include "engine/audio/SoundSource.h"

namespace palisk {

/// A sound in a world that several views look at. It sits on the object that makes the sound and steers a real source
/// elsewhere; each subclass is one way of deciding how the one real listener hears it.
class VirtualAudioSource : public Component {
public:
    static constexpr const char* PLAY_AUDIO_SOURCE_STRING = "PlayAudioSource";

    /// Enables `source`, and plays if `playOnEnable` is set. Call it after setting `source` on a running component.
    virtual void Initialize();

    /// From the start, also after Pause.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float delay) { PlayDelayed(this, delay); }
    /// These restart the play routine of `runner` instead.
    void Play(Ref<VirtualAudioSource> runner) { PlayDelayed(runner, 0); }
    void PlayDelayed(Ref<VirtualAudioSource> runner, float delay);
    void Pause();
    void Stop();
    bool IsPlaying() const { return isCoroutinePlaying; }

    // The real source's properties.

    bool BypassEffects() const { return source->bypassEffects; }
    void SetBypassEffects(bool on) { Set(&SoundSource::bypassEffects, on); }
    std::shared_ptr<SoundClip> Clip() const { return source->clip; }
    void SetClip(std::shared_ptr<SoundClip> clip) { Set(&SoundSource::clip, clip); }
    float DopplerLevel() const { return source->dopplerLevel; }
    void SetDopplerLevel(float level) { Set(&SoundSource::dopplerLevel, level); }
    bool IgnoreListenerPause() const { return source->ignoreListenerPause; }
    void SetIgnoreListenerPause(bool on) { Set(&SoundSource::ignoreListenerPause, on); }
    bool IgnoreListenerVolume() const { return source->ignoreListenerVolume; }
    void SetIgnoreListenerVolume(bool on) { Set(&SoundSource::ignoreListenerVolume, on); }
    bool Loop() const { return source->loop; }
    void SetLoop(bool on) { Set(&SoundSource::loop, on); }
    float MaxDistance() const { return source->maxDistance; }
    void SetMaxDistance(float metres) { Set(&SoundSource::maxDistance, metres); }
    float MinDistance() const { return source->minDistance; }
    void SetMinDistance(float metres) { Set(&SoundSource::minDistance, metres); }
    bool Mute() const { return source->mute; }
    void SetMute(bool on) { Set(&SoundSource::mute, on); }
    float Pan() const { return source->pan; }
    void SetPan(float pan) { Set(&SoundSource::pan, pan); }
    float PanLevel() const { return source->spatialBlend; }
    void SetPanLevel(float spatialBlend) { Set(&SoundSource::spatialBlend, spatialBlend); }
    float Pitch() const { return source->pitch; }
    void SetPitch(float pitch) { Set(&SoundSource::pitch, pitch); }
    bool PlayOnAwake() const { return source->playOnAwake; }
    void SetPlayOnAwake(bool on) { Set(&SoundSource::playOnAwake, on); }
    int VoicePriority() const { return source->priority; }
    void SetVoicePriority(int priority) { Set(&SoundSource::priority, priority); }
    RolloffMode Rolloff() const { return source->rolloffMode; }
    virtual void SetRolloff(RolloffMode mode) { Set(&SoundSource::rolloffMode, mode); }
    float Spread() const { return source->spread; }
    void SetSpread(float degrees) { Set(&SoundSource::spread, degrees); }
    float PlaybackTime() const { return source->PlaybackTime(); }
    void SetPlaybackTime(float seconds);
    int TimeSamples() const { return source->TimeSamples(); }
    void SetTimeSamples(int frames);
    VelocityUpdateMode VelocityUpdate() const { return source->velocityUpdateMode; }
    void SetVelocityUpdate(VelocityUpdateMode mode) { Set(&SoundSource::velocityUpdateMode, mode); }

    void GetOutputData(std::span<float> samples, int channel) const { source->GetOutputData(samples, channel); }
    void GetSpectrumData(std::span<float> bands, int channel, SpectrumWindow window) const {
        source->GetSpectrumData(bands, channel, window);
    }

    Ref<SoundSource> source;
    bool playOnEnable = false;
    bool loopCoroutine = false;  // starts the real source again when it has finished

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// One pass plays the real source through once: this starts it...
    virtual void BeginPass(float delay) = 0;
    /// ... and this adjusts it for the listeners in every frame in which it plays.
    virtual void Adjust() = 0;
    /// Every real source that the setters, Pause and Stop reach.
    virtual std::span<const Ref<SoundSource>> RealSources() const { return {&source, 1}; }

    /// False, with a warning, when `source` is missing.
    bool CheckSource() const;

    template <class T>
    void Set(T SoundSource::*property, const T& value) {
        for (const Ref<SoundSource>& real : RealSources()) {
            if (real) (*real).*property = value;
        }
    }

private:
    Routine PlayAudioSource(float delay);

    bool isCoroutinePlaying = false;
    bool pauseAudio = false;
};

}  // namespace palisk
