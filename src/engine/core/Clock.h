// The frame loop's side of Time. Private to the engine.
#pragma once

namespace palisk::Clock {

void BeginFrame();
/// True while a physics step is due; Time then reads as inside that step, until the call that gives false.
bool NextPhysicsStep();
void MarkSceneLoad();
void Reset();

}  // namespace palisk::Clock
