#pragma once

#include <deque>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace palisk {

/// One phone's input messages on their way to the game.
///
/// The game reads flags once a frame, and the network bunches messages up. So a message that would hide an earlier one
/// of the same frame waits for the next, with all behind it: a tap is held for a frame at least, every choice is seen,
/// and so is the end of every drag.
class InputQueue {
public:
    static constexpr std::size_t kCapacity = 1024;

    /// False, and the message is dropped, when the queue is full.
    bool Push(Json message);
    /// Forgets what waits, lets go of every held button and ends the drag: the phone can no longer do so itself.
    void Abandon();
    std::vector<Json> TakeFrame();

private:
    void NoteDelivered(const Json& message);

    std::deque<Json> waiting;
    std::set<std::string> held;
    Json drag;  // the latest touch record while a finger is down
};

}  // namespace palisk
