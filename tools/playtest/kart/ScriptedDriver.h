#pragma once

#include <deque>

namespace palisk {

class ScriptedPhone;
class VehicleScript;

/// Drives a kart with a person's limits: it acts on what it saw a quarter of a second ago, moves its thumbs ten times a
/// second, has only the pad's buttons, and sees only what its view shows: the road and the rivals ahead.
class ScriptedDriver {
public:
    explicit ScriptedDriver(ScriptedPhone& pad) : phone(pad) {}

    /// Once a frame while the phone shows the pad.
    void Drive(const VehicleScript& kart);
    /// Lets go of every button and forgets what it saw.
    void Rest();

private:
    struct Sight {
        float steerAngle = 0;  // degrees to the right of where the kart will point by the time a thumb has moved
        bool rivalInSights = false;
        bool rivalNear = false;
        bool holdsItem = false;
    };

    static Sight Look(const VehicleScript& kart);
    void Steer(float angle);

    ScriptedPhone& phone;
    std::deque<Sight> seen;  // one for each frame of the reaction time
    int frame = 0;
    int steering = 0;
    int lastPress = 0;  // frame
};

}  // namespace palisk
