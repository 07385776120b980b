#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// The stored sound settings. Read the fields freely; change them through the setters, which push the value into
/// Audio and keep `Mute` true exactly when `Music` and `SoundEffects` are both off.
struct AudioGameData {
    bool Mute = false;  // also refuses every 2D effect
    bool Music = true;
    float MusicVolume = -5;  // dB
    bool SoundEffects = true;
    float SoundEffectsVolume = 0;  // dB, 2D effects only

    void SetMute(bool on);
    void SetMusic(bool on);
    void SetMusicVolume(float decibels);
    void SetSoundEffects(bool on);
    void SetSoundEffectsVolume(float decibels);

    /// Puts a whole record into effect, as after loading it: `Mute` decides both switches.
    void Apply();
    /// Mutes or unmutes each mixer group as the three switches say, and leaves the volumes alone.
    void ApplySwitches();
};
REFLECT(AudioGameData, Mute, Music, MusicVolume, SoundEffects, SoundEffectsVolume);

}  // namespace palisk
