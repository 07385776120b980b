#pragma once

#include "phones/ScriptedPhone.h"

namespace palisk {

class SniperScript;

/// A thumb on the touch area, dragging a post's aim: only so fast, and lifted when it runs out of room.
class Thumb {
public:
    explicit Thumb(ScriptedPhone& on) : phone(on) {}

    /// One frame's worth of moving the aim towards that point of the view.
    void Steer(const SniperScript& post, Vec2 wanted);
    void Lift();

private:
    ScriptedPhone& phone;
    Vec2 at;  // on the touch area, y up
    bool down = false;
    float airborne = 0;  // seconds until it can land again
};

}  // namespace palisk
