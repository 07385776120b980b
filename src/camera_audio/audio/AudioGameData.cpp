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
    // Each setter in field order, each field read as its turn comes. The mute's setter goes first and rewrites the
    // other two switches, so a stored record comes back with both on or, muted, with both off.
    SetMute(Mute);
    SetMusic(Music);
    SetMusicVolume(MusicVolume);
    SetSoundEffects(SoundEffects);
    SetSoundEffectsVolume(SoundEffectsVolume);
}

void AudioGameData::ApplySwitches() {
    // Read before any setter rewrites them.
    const bool music = Music && !Mute, effects = SoundEffects && !Mute;
    SetMusic(music);
    SetSoundEffects(effects);
}

}  // namespace palisk
