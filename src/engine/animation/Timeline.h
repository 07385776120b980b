// Sequences: tracks of clips whose meaning the game supplies by deriving from TimelineClipAsset. In data:
//
//     class: Timeline
//     tracks:
//       - name: Harbour                  # with `class:` for a track kind of the game's own
//         clips:
//           - {start: 0, asset: {class: FoghornClip, blasts: 2}}
//           - {start: 12.5, asset: {class: FoghornClip, blasts: 3}}
//
// A clip lasts as long as its asset says. Clips do not blend: those that overlap all run.
#pragma once

#include "engine/animation/Playback.h"

namespace palisk {

/// One clip's state during one play of its timeline.
class TimelineBehaviour {
public:
    virtual ~TimelineBehaviour() = default;

    virtual void OnStart() {}
    /// At the clip's end, or when the director stops before that.
    virtual void OnStop() {}
    /// Every frame from start to stop, and at least once however short the clip. `bound` is what its track is bound to.
    virtual void OnEvaluate(Ref<Component> /*bound*/) {}
};

class TimelineClipAsset : public Asset {
public:
    /// `owner` is the director's object.
    virtual std::unique_ptr<TimelineBehaviour> CreateBehaviour(Ref<SceneObject> owner) const = 0;
    /// Seconds.
    virtual double Duration() const { return 5; }
};

struct TimelineClip {
    double start = 0;  // seconds
    std::shared_ptr<TimelineClipAsset> asset;
};
REFLECT(TimelineClip, start, asset);

class TimelineTrack : public Asset {
public:
    std::string name;
    std::vector<TimelineClip> clips;
};

class Timeline : public Asset {
public:
    std::vector<std::shared_ptr<TimelineTrack>> tracks;
};

/// Plays a timeline once through on game time.
class TimelineDirector : public Playback {
public:
    std::shared_ptr<Timeline> timeline;

    /// Replaces the track's earlier binding. Bindings outlast plays and changes of timeline.
    void Bind(const std::shared_ptr<TimelineTrack>& track, Ref<Component> target) { bindings[track] = target; }
    /// Stops what is playing and starts `timeline` from time 0 with new behaviours.
    void Play();
    void Stop();
    bool IsPlaying() const { return !cues.empty(); }
    /// Seconds since Play.
    double Playhead() const { return playhead; }

private:
    /// A clip that has not ended yet.
    struct Cue {
        std::shared_ptr<TimelineTrack> track;
        std::unique_ptr<TimelineBehaviour> behaviour;
        double start = 0, end = 0;
        bool running = false;
    };

    void OnEnable() override { Wake(); }
    bool Advance(float seconds) override;

    std::map<std::shared_ptr<TimelineTrack>, Ref<Component>> bindings;
    std::vector<std::shared_ptr<Cue>> cues;
    double playhead = 0;
    int stops = 0;
};

}  // namespace palisk
