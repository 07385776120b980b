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
