/*
 * Steps all awake players in the Animation phase; one that is not running reports false without
 * advancing.
 */
#include "engine/animation/Playback.h"

namespace palisk {

namespace {
Roster<Playback> awake;
}

REGISTER_CLASS(Playback, Component);
REGISTER_PHASE(Animation, 0, Playback::AdvanceAll);

void Playback::AdvanceAll() { awake.Step("animation", &Playback::Step); }

void Playback::Wake() { awake.Join(this, seat); }

bool Playback::Step() { return IsRunning() && Advance(Time::Delta()); }

}  // namespace palisk
