#pragma once

#include <cstdint>
#include <string>

#include "service/players/SavedPlayer.h"

namespace palisk::store {

/// A change asked of the players' file: the player whole, as it is in memory at the time of asking.
struct Write {
    SavedPlayer player;
    bool ofData = false;    // it was asked for by SetData or SetDataNow
    bool drop = false;      // the player leaves the file
    bool undoable = false;  // when it fails the change is taken back, so the file is to keep what it had
    std::uint64_t ticket = 0;
};

/// The end of one write: it is on the disk unless there is an error.
struct WriteOutcome {
    std::string uid;
    bool ofData = false;       // it was asked for by SetData or SetDataNow
    std::string error;         // the end of a plain sentence: "the disk is full"; empty once it is on the disk
    std::string detail;        // what the database said, for the log
    bool undone = false;       // an undoable change failed, and SetDataNow or SetToken took it back
    std::uint64_t ticket = 0;  // names the write, as Add or SetToken handed it back
};

}  // namespace palisk::store
