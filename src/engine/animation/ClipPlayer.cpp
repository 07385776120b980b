/*
 * Plays a single clip through a rig until it ends or is stopped, waking itself for frame updates
 * when it starts.
 */
#include "engine/animation/ClipPlayer.h"

namespace palisk {

REGISTER_CLASS(ClipPlayer, Playback, clip, playOnEnable, speed);

void ClipPlayer::Play() {
    if (playing || !clip) return;
    playing = true;
    Rewind();
    Wake();
}

void ClipPlayer::OnEnable() {
    if (playOnEnable) Play();
    // Covers a Play made before enabling, for which the call above returns early.
    if (playing) Wake();
}

bool ClipPlayer::Advance(float seconds) {
    if (!playing) return false;
    rig.Advance(*this, seconds, speed);
    if (rig.HasEnded()) playing = false;
    return playing;
}

}  // namespace palisk
