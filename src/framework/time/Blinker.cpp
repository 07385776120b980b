/*
 * Runs a blink pattern as countdowns over a queue of phases. The constructor registers the blinker
 * and starts the first phase. Update, called by TimeLord or by the owner, counts down a working
 * copy of the phase and switches the state. When a phase has no blinks left, BeginPhase takes the
 * next one or ends the blinker.
 */
#include "framework/time/Blinker.h"

#include "framework/time/TimeLord.h"

namespace palisk {
namespace {

BlinkData Phase(float duration, float interval, int amount) {
    return {.interval = interval, .duration = duration, .amount = amount};
}

BlinkerTemplates::Template OwnerStepped(float startDelay, std::vector<BlinkData> phases) {
    return {.autoUpdate = false, .startDelay = startDelay, .list = std::move(phases)};
}

std::vector<BlinkData> Quickening() { return {Phase(0.3f, 1, 3), Phase(0.15f, 0.5f, 5), Phase(0.075f, 0.25f, 7)}; }

}  // namespace

namespace BlinkerTemplates {
Template PickUp() { return OwnerStepped(3, Quickening()); }
Template Crate() { return OwnerStepped(10, Quickening()); }
Template Invincible() { return OwnerStepped(0, {Phase(0.075f, 0.25f, 12)}); }
Template Mine() { return OwnerStepped(0, {Phase(0.25f, 1, 8), Phase(0.075f, 0.25f, 8)}); }
}  // namespace BlinkerTemplates

Blinker::Blinker(const BlinkerTemplates::Template& from)
    : autoUpdate(from.autoUpdate),
      useUnscaledDeltaTime(from.useUnscaledDeltaTime),
      startDelay(from.startDelay),
      blinkData(from.list.begin(), from.list.end()),
      totalTime(from.startDelay) {
    // PickUp gives 3 + 3 * 1 + 5 * 0.5 + 7 * 0.25 = 10.25 seconds.
    for (const BlinkData& phase : blinkData) totalTime += phase.interval * float(phase.amount);
    // Registered before BeginPhase, which deregisters at once if the list is empty.
    TimeLord::RegisterBlinker(this);
    BeginPhase();
}

void Blinker::BeginPhase() {
    if (blinkData.empty()) {
        DestroyBlinker();
    } else {
        currentBlinkData = blinkData.front();
    }
}

void Blinker::Update() {
    const float delta = useUnscaledDeltaTime ? Time::RealDelta() : Time::Delta();
    BlinkData& left = currentBlinkData;
    // The short circuit runs the delays one after the other: the phase's own starts only when the
    // start delay is over.
    if (!active || !Time::CountDown(startDelay, delta) || !Time::CountDown(left.delay, delta)) return;
    if (Time::CountDown(left.interval, delta)) {
        state = true;
        // Refilled from the queue's untouched copy. The interval runs on while the state is on, so
        // it is measured from one switch-on to the next.
        left.interval = blinkData.front().interval;
    }
    if (!state || !Time::CountDown(left.duration, delta)) return;
    state = false;
    left.duration = blinkData.front().duration;
    if (--left.amount != 0) return;
    blinkData.pop_front();
    BeginPhase();
}

// Clearing `active` makes Update do nothing for an owner that goes on stepping.
void Blinker::DestroyBlinker() {
    active = false;
    TimeLord::DeRegisterBlinker(this);
}

}  // namespace palisk
