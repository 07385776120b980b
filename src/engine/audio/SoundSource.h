// Plays a clip, flat or from its object's place.
//
// Playback counts the engine's real time: it goes on in a pause, and clips start and end on the same frames with a
// sound device, with a capture and with neither. Fields may be written at any time and count from the end of the frame.
// A source that is disabled or on an inactive object stops, and cannot be started.
#pragma once

#include <span>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundMixer.h"
#include "engine/core/Component.h"

namespace palisk {

/// Custom leaves the distance to whoever sets the volume.
enum class RolloffMode { Logarithmic, Linear, Custom };
REFLECT_ENUM(RolloffMode, Logarithmic, Linear, Custom);

enum class VelocityUpdateMode { Auto, Fixed, Dynamic };
REFLECT_ENUM(VelocityUpdateMode, Auto, Fixed, Dynamic);

enum class SpectrumWindow { Rectangular, Hann };

class SoundSource : public Component {
public:
    /// Starts `clip` from its beginning.
    void Play() { PlayDelayed(0); }
    void PlayDelayed(float seconds);
    /// Plays a clip once over whatever is playing, with this source's place, volume and pitch.
    void PlayOneShot(std::shared_ptr<SoundClip> shot);
    void Stop();
    void Pause() { paused = true; }
    void Resume() { paused = false; }
    /// True while waiting for a delay too; false while paused.
    bool IsPlaying() const { return !paused && (main.clip || !oneShots.empty()); }

    /// Seconds into `clip`.
    float PlaybackTime() const { return float(main.position); }
    void SetPlaybackTime(float seconds);
    int TimeSamples() const;
    void SetTimeSamples(int frames);

    /// Fills `samples` with what `clip` is about to play on a channel, at this source's volume.
    void GetOutputData(std::span<float> samples, int channel) const;
    /// Fills `bands` with the strengths of equally wide bands from 0 to half the clip's sample rate.
    void GetSpectrumData(std::span<float> bands, int channel, SpectrumWindow window) const;

    std::shared_ptr<SoundClip> clip;
    std::shared_ptr<MixerGroup> group;  // none: straight to the output
    float volume = 1;                   // heard as 0..1
    float pitch = 1;                    // playback rate, heard as 0..3
    float pan = 0;                      // -1 left .. 1 right, for the flat share
    float spatialBlend = 0;             // 0 flat .. 1 placed in the world
    float spread = 0;                   // degrees that the sound seems to fill; 180 has no direction
    RolloffMode rolloffMode = RolloffMode::Logarithmic;
    float minDistance = 1;    // metres; full volume within
    float maxDistance = 500;  // metres; silent (linear) or no quieter (logarithmic) beyond
    int priority = 128;       // when voices run out, lower numbers keep theirs, then the louder
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // starts whenever it is enabled
    bool ignoreListenerPause = false;
    bool ignoreListenerVolume = false;

    // Carried for the owner. The mix has no insert effects, and it gives sources no velocity because split-screen
    // sound moves them in jumps.
    bool bypassEffects = false;
    float dopplerLevel = 1;
    VelocityUpdateMode velocityUpdateMode = VelocityUpdateMode::Auto;

private:
    friend class SoundStage;

    struct Playback {
        std::shared_ptr<SoundClip> clip;  // none once it has ended
        std::uint64_t id = 0;             // new with every jump in position
        double position = 0;              // seconds
        float delay = 0;                  // seconds
    };

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    Playback Begin(std::shared_ptr<SoundClip> played, double position, float delay);

    Playback main;
    std::vector<Playback> oneShots;
    bool paused = false;
    bool onStage = false;
};

}  // namespace palisk
