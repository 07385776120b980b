/*
 * Runs a timeline as a list of cues, one for each clip that has an asset. Play builds the list and
 * wakes the component; Advance starts, evaluates and stops cues as the playhead reaches them, and
 * drops those that ended.
 */
#include "engine/animation/Timeline.h"

namespace palisk {

REGISTER_CLASS(TimelineClipAsset, Asset);
REGISTER_CLASS(TimelineTrack, Asset, name, clips);
REGISTER_CLASS(Timeline, Asset, tracks);
REGISTER_CLASS(TimelineDirector, Playback, timeline);

void TimelineDirector::Play() {
    Stop();
    playhead = 0;
    if (!timeline) return;
    for (const std::shared_ptr<TimelineTrack>& track : timeline->tracks) {
        if (!track) continue;
        for (const TimelineClip& clip : track->clips) {
            if (!clip.asset) continue;
            const double end = clip.start + clip.asset->Duration();
            cues.push_back(std::make_shared<Cue>(Cue{track, clip.asset->CreateBehaviour(Object()), clip.start, end}));
        }
    }
    Wake();
}

void TimelineDirector::Stop() {
    ++stops;
    // The list is emptied before the callbacks run, so a Stop called from OnStop cannot stop the
    // same cue twice.
    for (const std::shared_ptr<Cue>& cue : std::exchange(cues, {})) {
        if (cue->running) cue->behaviour->OnStop();
    }
}

bool TimelineDirector::Advance(float seconds) {
    playhead += seconds;
    // A behaviour may stop or restart the director, so walk a copy and leave when that happens.
    const int stopsBefore = stops;
    for (const std::shared_ptr<Cue>& cue : std::vector(cues)) {
        if (playhead < cue->start) continue;
        if (!std::exchange(cue->running, true)) cue->behaviour->OnStart();
        if (stops == stopsBefore) cue->behaviour->OnEvaluate(bindings[cue->track]);
        if (stops == stopsBefore && playhead >= cue->end) {
            // Removed before OnStop for the same reason as in Stop; the copied list still keeps
            // the cue alive.
            std::erase(cues, cue);
            cue->behaviour->OnStop();
        }
        if (stops != stopsBefore) break;
    }
    return IsPlaying();
}

}  // namespace palisk
