#include "camera_audio/audio/AudioGameData.h"

#include "camera_audio/audio/Audio.h"

namespace palisk {

void AudioGameData::SetMute(bool on) {
    Mute = on;
    Music = SoundEffects = !on;
    Audio::MuteAll(on);
}

void AudioGameData::SetMusic(bool on) {
    Music = on;
    Audio::allMuted = Mute = !Music && !SoundEffects;
    Audio::MuteMusic(!on);
}

void AudioGameData::SetSoundEffects(bool on) {
    SoundEffects = on;
    Audio::allMuted = Mute = !Music && !SoundEffects;
    Audio::MuteSFX(!on);
    Audio::MuteSFX3D(!on);
}

void AudioGameData::SetMusicVolume(float decibels) { Audio::MusicVolume(MusicVolume = decibels); }

void AudioGameData::SetSoundEffectsVolume(float decibels) { Audio::SFXVolume(SoundEffectsVolume = decibels); }

void AudioGameData::Apply() {
    // Each setter in field order. The switches are read first, because the mute's setter rewrites the other two, and
    // a record with music off and effects on would otherwise come back with both on.
    const bool mute = Mute, music = Music && !Mute, effects = SoundEffects && !Mute;
    SetMute(mute);
    SetMusic(music);
    SetMusicVolume(MusicVolume);
    SetSoundEffects(effects);
    SetSoundEffectsVolume(SoundEffectsVolume);
}

void AudioGameData::ApplySwitches() {
    // Read before any setter rewrites them.
    const bool music = Music && !Mute, effects = SoundEffects && !Mute;
    SetMusic(music);
    SetSoundEffects(effects);
}

}  // namespace palisk
