#pragma once

#include "engine/core/Roster.h"

namespace palisk {

/// Base of the components that the animation phase advances: after routines and before the late hooks, on game time,
/// whether or not anything is drawn.
class Playback : public Component {
public:
    static void AdvanceAll();

protected:
    /// Has Advance called every frame until it returns false or the component stops running.
    void Wake();
    virtual bool Advance(float seconds) = 0;

private:
    bool Step();

    RosterSeat seat;
};

}  // namespace palisk
