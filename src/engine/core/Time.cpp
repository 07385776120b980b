/*
 * Advances game time by a scaled, capped frame and hands it out in fixed physics steps, all from
 * one static state that the getters read. Clock::BeginFrame comes first in a frame.
 * NextPhysicsStep is then called until it returns false, which also ends the last step, so that
 * Delta gives the frame's length again.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"

namespace palisk {
namespace {

constexpr float kSmoothing = 0.2f;      // share of the newest frame in the smoothed delta
constexpr float kShortestStep = 1e-4f;  // seconds
constexpr double kStepSlack = 1e-4;     // share of a step by which rounding may leave it short

struct State {
    int frame = 0;
    double now = 0;
    double sceneLoadedAt = 0;
    double unsimulated = 0;  // game time that physics has yet to cover
    float delta = Time::kFrame;
    float smoothDelta = Time::kFrame;
    float scale = 1;
    float fixedStep = Time::kFrame;
    float maxStep = 1.0f / 3;
    float runningStep = 0;  // 0 outside a physics step
} state;

}  // namespace

float Time::Delta() { return state.runningStep > 0 ? state.runningStep : state.delta; }
float Time::SmoothDelta() { return state.smoothDelta; }
float Time::Now() { return float(state.now); }
float Time::RealNow() { return float(PreciseRealNow()); }
double Time::PreciseNow() { return state.now; }
double Time::PreciseRealNow() { return state.frame / 60.0; }
float Time::SinceSceneLoad() { return float(state.now - state.sceneLoadedAt); }
int Time::FrameCount() { return state.frame; }
float Time::Scale() { return state.scale; }
float Time::FixedStep() { return state.fixedStep; }
float Time::MaxStep() { return state.maxStep; }

void Time::SetScale(float scale) {
    // NaN must stop here, since std::max would pass it on into the game time. Negative scales
    // become 0.
    if (std::isfinite(scale)) state.scale = std::max(scale, 0.0f);
}

void Time::SetFixedStep(float seconds) {
    if (std::isfinite(seconds)) state.fixedStep = std::max(seconds, kShortestStep);
}

void Time::SetMaxStep(float seconds) {
    if (std::isfinite(seconds)) state.maxStep = std::max(seconds, kShortestStep);
}

void Clock::BeginFrame() {
    ++state.frame;
    // With the default limits a scale of 30 asks for 0.5 s and gets 1/3 s.
    state.delta = std::min(Time::kFrame * state.scale, std::max(state.maxStep, state.fixedStep));
    state.smoothDelta += (state.delta - state.smoothDelta) * kSmoothing;
    state.now += state.delta;
    state.unsimulated += state.delta;
}

bool Clock::NextPhysicsStep() {
    // A zero delta bars steps even if a shortened fixed step makes leftover time due during a
    // pause.
    const bool due = state.delta > 0 && state.unsimulated >= state.fixedStep * (1 - kStepSlack);
    state.runningStep = due ? state.fixedStep : 0;
    // The slack may start a step slightly early; the remainder is then 0, not negative.
    state.unsimulated = std::max(state.unsimulated - state.runningStep, 0.0);
    return due;
}

void Clock::MarkSceneLoad() { state.sceneLoadedAt = state.now; }
void Clock::Reset() { state = {}; }

}  // namespace palisk
