/*
 * Keeps the clock that drives a tween. Enabling reads the target and shows the first blend; each
 * frame then moves the timer, passes it through the curve and hands the factor to the subclass. At
 * either end of a pass the play style decides whether to stop, repeat or turn round.
 */
#include "framework/tweens/ZTweener.h"

namespace palisk {

REGISTER_CLASS(ZTweener, Component, playStyle, animationCurve, duration, startDelay, ignoreTimescale, reverse, playing,
               resetAndPlayOnEnable);

namespace {
constexpr float kLongestStep = 0.2f;  // seconds
constexpr float kShortOfEnd = 0.01f;  // seconds; where a backward pass starts, as a timer at the end stands still
}  // namespace

void ZTweener::OnEnable() {
    if (!resetAndPlayOnEnable) return;
    SetValue();
    playing = false;
    ChangeValue(0);
    playing = true;
    tweenTimer = -startDelay;
}

void ZTweener::OnFirstFrame() {
    SetValue();
    if (reverse == -1) return;
    startDelay = std::abs(startDelay);
    tweenTimer = -startDelay;
}

void ZTweener::OnFrame() {
    if (!playing || (!ignoreTimescale && Time::Scale() < 1)) return;
    // After a long hitch the tween moves on by 0.2 seconds at most instead of jumping.
    const float step = std::min(Time::RealDelta(), kLongestStep);
    // Time left over from the delay is kept: -0.05 plus a step of 0.2 starts the pass at 0.15.
    if (tweenTimer < 0) {
        tweenTimer += step;
        return;
    }
    // A pass without length shows its last blend, and the next line returns before the division by
    // duration.
    if (duration == 0) ChangeValue(reverse == -1 ? 0 : 1);
    if (tweenTimer >= duration) return;

    tweenTimer += reverse == -1 ? -step : step;
    ChangeValue(animationCurve.Evaluate(tweenTimer / duration));
    if (tweenTimer < 0 || tweenTimer >= duration) EndPass();
}

void ZTweener::EndPass() {
    switch (playStyle) {
        case Style::Once:
            playing = false;
            tweenTimer = duration;
            SetEnabled(false);
            break;
        case Style::Loop: tweenTimer = reverse == -1 ? duration - kShortOfEnd : 0; break;
        case Style::PingPong:
            reverse = reverse == -1 ? 1 : -1;
            // A timer of 1.02 in a pass of 1 second goes to 0.99, because the frame step ignores
            // timers at or past the end.
            if (tweenTimer >= duration) tweenTimer = duration - kShortOfEnd;
            break;
    }
}

void ZTweener::Play() {
    playing = true;
    SetStartValue();
}

void ZTweener::PlayForward() {
    tweenTimer = 0;
    reverse = 0;
    Play();
}

void ZTweener::PlayReverse() {
    playing = true;
    reverse = -1;
    // The range now ends at the present value, so starting near its end avoids a visible jump.
    tweenTimer = duration - kShortOfEnd;
    SetEndValue();
}

void ZTweener::PlayBack() { reverse == -1 ? PlayForward() : PlayReverse(); }

void ZTweener::Sample(float factor) {
    playing = false;
    ChangeValue(factor);
}

}  // namespace palisk
