// One turn of the game loop, 1/60 s long:
//
//   Input, Service                                          module phases
//   for each physics step due: OnPhysicsStep, Physics, routines waiting for a step
//   OnFrame; routines and delayed calls; Animation; OnLateFrame; Effects
//   Draw (may be skipped); routines waiting for the end of the frame; destruction; End (scene loads)
//
// Modules join a phase with REGISTER_PHASE, so the core knows none of them.
#pragma once

#include <exception>
#include <string_view>

#include "engine/core/Reflection.h"

namespace palisk {

class Component;

enum class Phase { Input, Service, Physics, Animation, Effects, Draw, End };

namespace Frame {

void Step(bool draw = false);
/// Has this frame drawn even if the loop would skip it: for captures.
void RequestDraw();
/// Frames drawn so far.
int DrawnCount();

/// Within a phase, lower orders run first. Give modules that depend on each other different ones.
bool Join(Phase phase, int order, void (*step)());

/// Destroys every object and restarts the clock: at exit, and between tests.
void Reset();

void ReportFault(const Component* culprit, std::string_view during, const std::exception& error);

/// Runs game code from a module's callback; what it throws becomes an engine fault of `culprit`, which may be null.
template <class Call>
void Guard(const Component* culprit, std::string_view during, Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        ReportFault(culprit, during, error);
    }
}

}  // namespace Frame
}  // namespace palisk

#define REGISTER_PHASE(phase, order, step) PALISK_AT_START = Frame::Join(Phase::phase, order, step)
