// The sound manager. It owns "_Audio", which carries the one real listener and every 2D source.
//
// Effects are named by group and name ("Interface/Select"; docs/sounds.md lists them). Volumes are linear unless they
// say dB. `loop` 0 plays once, n > 0 plays n times and a negative one plays until it is stopped; counted sounds clean
// up after themselves. A missing clip is logged and gives an empty result, so test a result before using it.
#pragma once

#include "camera_audio/audio/AudioCueData.h"
#include "camera_audio/audio/VirtualAudioReference.h"
#include "camera_audio/audio/VirtualAudioSource_ClosestListenerOnly.h"
#include "engine/audio/SoundSource.h"

namespace palisk {

class AudioPositionScript;
class SoundListener;

class Audio {
public:
    enum class SceneAudio { All, Music, Ambient };
    enum class FadeTypes { In, Out, To };
    using Sources = std::vector<Ref<SoundSource>>;

    /// One 3D effect, heard through the nearest player's view. False when it never started or has ended.
    /// It ends with Destroy or with its emitter, whichever comes first.
    struct SFX3D {
        Ref<VirtualAudioSource_ClosestListenerOnly> audioSource;  // on the emitter
        Ref<VirtualAudioReference> reference;                     // on the pooled sound object

        explicit operator bool() const { return bool(audioSource); }
        /// Safe on an empty or ended effect.
        void Destroy() const;
    };

    static constexpr const char* kMixerPath = "Audio/Mixer/MasterMixer";
    static constexpr float defaultMinDistance = 50;   // metres, of a prepared 3D effect
    static constexpr float defaultMaxDistance = 125;  // metres

    /// Throws without the mixer asset.
    static void Initialize();
    /// Makes "_Audio" follow an object.
    static void SetTarget(Ref<SceneObject> target);

    // Mixer groups. A volume set while its group is muted takes effect at the unmute.

    static void MusicVolume(float decibels);
    static void SFXVolume(float decibels);
    static void MuteAll(bool state);
    static void MuteSFX(bool state);
    static void MuteSFX3D(bool state);
    static void MuteMusic(bool state);

    static void PauseAll(bool state);
    static void PauseSFX(bool state);
    static void PauseMusic(bool state);

    /// 2D effects and music; 3D effects go on.
    static void StopAll();
    static void StopAllSFX();
    static void StopAllMusic();
    /// By name without its group: "Decoding".
    static void StopSFX(std::string_view name);
    static void StopMusic(std::string_view name);

    // 2D effects. Nothing plays while the stored settings say Mute.

    static Ref<SoundSource> PlaySFX(std::string_view name, float volume = 1, int loop = 0);
    static Ref<SoundSource> PlaySFX(std::shared_ptr<SoundClip> clip, float volume = 1, int loop = 0);
    /// Prepared, neither started nor timed.
    static Ref<SoundSource> GetSFX(std::string_view name);
    /// A missing cue plays nothing.
    static Sources PlayCue(const std::shared_ptr<AudioCueData>& cue, float volume = 1, int loop = 0);

    // 3D effects: full volume within `minDistance` of the nearest view, fading to silence at `maxDistance`.

    static SFX3D PlaySFX3D(std::string_view name, Ref<SceneObject> emitter, float maxDistance = 100);
    static SFX3D PlaySFX3D(std::string_view name, Ref<SceneObject> emitter, float volume, int loop, float maxDistance);
    static SFX3D PlaySFX3D(std::string_view name, Ref<SceneObject> emitter, float volume, int loop, float minDistance,
                           float maxDistance);
    static SFX3D PlaySFX3D(std::shared_ptr<SoundClip> clip, Ref<SceneObject> emitter, float volume, int loop,
                           float minDistance, float maxDistance);
    /// Every clip of the cue, also of a random one.
    static std::vector<SFX3D> PlayCue3D(const std::shared_ptr<AudioCueData>& cue, Ref<SceneObject> emitter,
                                        float volume, int loop, float minDistance, float maxDistance);
    /// Prepared and not started: each `audioSource->Play()` plays it from the start. The name may hold "_SFX" already.
    static SFX3D GetSFX3D(std::string_view name, Ref<SceneObject> emitter, float maxDistance = defaultMaxDistance);
    static SFX3D GetSFX3D(std::string_view name, Ref<SceneObject> emitter, float volume, int loop, float minDistance,
                          float maxDistance);

    // Music

    static Ref<SoundSource> PlayMusic(std::string_view name, float volume = 1, int loop = -1);
    static bool IsMusicPlaying(std::string_view name);

    // The scene's own sound: the sources on "_SceneAudio/Music" and "_SceneAudio/Ambient".

    static void PlaySceneAudio(SceneAudio kind);
    static void ProcessScene(Ref<SoundSource> music, Ref<SoundSource> ambient);
    static void ResetSceneAudio();

    // Fades, in real time. Clip names are whole: "MainTheme_MSC". A source that has faded out is destroyed.

    static Sources FindAudioSource(std::string_view clipName);
    static void FadeAudio(std::string_view clipName, FadeTypes type = FadeTypes::Out, float duration = 0.5f,
                          float targetVolume = 1);
    static void FadeAudio(Ref<SoundSource> source, FadeTypes type = FadeTypes::Out, float duration = 0.5f,
                          float targetVolume = 1);
    static void FadeAudio(const Sources& sources, FadeTypes type, float duration, float targetVolume);

    static inline bool log = false;           // logs every mute
    static inline bool debugNoAudio = false;  // refuses every play

    static inline Ref<SceneObject> audio;
    static inline Ref<AudioPositionScript> audioPositionScript;
    static inline Ref<SoundListener> listener;
    static inline std::shared_ptr<SoundMixer> defaultMixer;
    static inline std::shared_ptr<MixerGroup> sfxGroup, sfx3DGroup, musicGroup;
    static inline bool allMuted = false, sfxMuted = false, sfx3DMuted = false, musicMuted = false;
    static inline float storedSFXVolume = 0, storedSFX3DVolume = 0, storedMusicVolume = 0;  // dB, while muted
    static inline Ref<SoundSource> sceneMusic, sceneAmbient;
};

}  // namespace palisk
