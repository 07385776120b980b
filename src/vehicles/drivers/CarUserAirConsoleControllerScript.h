#pragma once

#include "vehicles/drivers/PathDriverScript.h"

namespace palisk {

/// The phone pad, with the machine's keyboard beside it. The throttle is always open: left and right steer, both
/// together brake, and a double tap drifts. An autopilot turns the car round when it points far off the track.
class CarUserAirConsoleControllerScript : public PathDriverScript {
public:
    CarUserAirConsoleControllerScript();
    void Initialize() override;
    float GetHelperForwardOffset() const override { return helperForwardOffset; }
    /// Leaves it only for a car that points almost straight back.
    void DisableAutoPilot(bool state) override { disableAutoPilot = state; }

    bool autoPilot = false;  // it steers this frame

private:
    void OnFrame() override;
    void Drive();
    void ReadSteering();
    void ReadPedals();
    void ReadTriggers();
    bool IsKeyPressedAgain();

    std::shared_ptr<zAirConsoleUser> airConsoleUser;
    bool disableAutoPilot = false;
    bool horizontalDouble = false;  // a double tap is being held
    float lastTime = -kInfinity;    // game seconds of the last press of a steering key
};

}  // namespace palisk
