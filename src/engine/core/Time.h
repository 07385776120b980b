// The engine's clock. It counts frames, not the wall clock: every frame is exactly 1/60 s of "real" time, so a run
// repeats exactly whether it is paced or not. Game time is real time multiplied by the scale. Both stand still within
// a frame.
#pragma once

namespace palisk::Time {

inline constexpr float kFrame = 1.0f / 60;  // real seconds in a frame

/// Game seconds that this frame covers; inside a physics step, that step's length.
float Delta();
/// Delta averaged over the last few frames.
float SmoothDelta();
inline float RealDelta() { return kFrame; }

/// Seconds since the start.
float Now();
float RealNow();
double PreciseNow();
double PreciseRealNow();
/// Game seconds since the last scene load.
float SinceSceneLoad();
int FrameCount();

/// Countdowns kept in float seconds. Steps of 1/60 s do not add up exactly in floats (six of them leave a pause of
/// 0.1 s 3.7e-9 s unspent, a minute's pause up to 7e-4 s), so a pause that has less than this share of the step left
/// has run out: it ends on the frame that its seconds give, for pauses of up to a minute at full speed and of ten
/// seconds at a quarter.
inline constexpr float kCountdownSlack = 0.1f;  // share of a step
/// True when a countdown, just stepped by `step` seconds, has `secondsLeft` that count as none.
inline bool RunOut(float secondsLeft, float step) { return secondsLeft <= step * kCountdownSlack; }
/// Takes a step off a countdown that stops at 0. True when it is there.
inline bool CountDown(float& secondsLeft, float step = Delta()) {
    secondsLeft = RunOut(secondsLeft - step, step) ? 0 : secondsLeft - step;
    return secondsLeft == 0;
}
/// Adds a step to time spent towards `limit`, where it stops. True when it is there.
inline bool CountUp(float& secondsSpent, float limit, float step = Delta()) {
    secondsSpent = RunOut(limit - secondsSpent - step, step) ? limit : secondsSpent + step;
    return secondsSpent == limit;
}

/// 0 pauses game time and physics; hooks go on. A change counts from the next frame.
float Scale();
void SetScale(float scale);
/// Game seconds in one physics step.
float FixedStep();
void SetFixedStep(float seconds);
/// The most game time that one frame may cover.
float MaxStep();
void SetMaxStep(float seconds);

}  // namespace palisk::Time
