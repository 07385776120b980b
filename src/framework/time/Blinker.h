#pragma once

#include <deque>
#include <vector>

#include "engine/core/Ref.h"

namespace palisk {

/// One phase of a blinker: `amount` blinks of `duration` seconds, one every `interval`.
struct BlinkData {
    float delay = 0;
    float interval = 1;
    float duration = 0.1f;
    int amount = -1;  // negative: for ever
};

namespace BlinkerTemplates {

struct Template {
    bool autoUpdate = true;  // stepped by TimeLord, else by its owner
    bool useUnscaledDeltaTime = false;
    float startDelay = 1;  // seconds
    std::vector<BlinkData> list;
};

Template PickUp();
Template Crate();
Template Invincible();
Template Mine();

}  // namespace BlinkerTemplates

/// Switches a state on and off through a list of phases, then goes inactive.
class Blinker : public Tracked {
public:
    /// Registers with TimeLord.
    explicit Blinker(const BlinkerTemplates::Template& from);

    bool State() const { return state; }
    /// The start delay and every interval, in seconds.
    float GetTotalTime() const { return totalTime; }
    void Update();
    void DestroyBlinker();

    bool active = true;
    bool autoUpdate;
    bool useUnscaledDeltaTime;
    float startDelay;

private:
    void BeginPhase();

    std::deque<BlinkData> blinkData;  // the running phase first
    BlinkData currentBlinkData;       // what is left of it
    bool state = false;
    float totalTime;
};

}  // namespace palisk
