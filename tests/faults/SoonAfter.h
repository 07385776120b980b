// The kill that comes right after the game told a phone that something is kept, shared by the cases that try it.
#pragma once

#include <string_view>

#include "harness/ChildProcess.h"

namespace palisk::test {

/// Kills the game: in round 0 at once, in each later one after a random wait of up to 2 ms, which it prints with the
/// setting that replays it (PALISK_KILL_DELAY_US) in every later round. `after` says what the phone was told, for that
/// line. Gives the wait, in microseconds.
int KillSoonAfter(ChildProcess& game, int round, std::string_view after);

}  // namespace palisk::test
