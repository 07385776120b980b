/*
 * Mostly hands a component's requests on, passing the component as owner: lifetime changes go to
 * World, routines and timed calls to Scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace palisk {

REGISTER_CLASS(Component, Tracked);

void Component::SetEnabled(bool on) {
    // Only a real change reaches World, so setting the same value twice does nothing more. Before
    // the component is attached, as in its constructor, just the flag is stored.
    if (std::exchange(status.enabled, on) != on && attachedTo) World::Settle(*this);
}

void Component::DestroyComponent() { World::Doom(*this); }
void Component::DestroyComponentNow() { World::Destroy(*this); }

void Component::DestroyComponentAfter(float seconds) {
    Scheduler::Schedule(this, seconds, [this] { DestroyComponent(); });
}

RoutineHandle Component::Run(Routine routine, std::string_view name) {
    return Scheduler::Start(*this, std::move(routine), name);
}

void Component::StopRoutine(std::string_view name) { Scheduler::Stop(*this, name); }
void Component::StopRoutines() { Scheduler::Stop(*this); }

void Component::CallAfter(float seconds, std::function<void()> call, std::string_view name) {
    // The name is copied into a string because the caller's view may be gone by the time the call
    // is due.
    Scheduler::Schedule(this, seconds, std::move(call), std::string(name));
}

bool Component::IsCallPending(std::string_view name) const { return Scheduler::IsScheduled(*this, name); }
void Component::CancelCall(std::string_view name) { Scheduler::Cancel(*this, name); }
void Component::CancelCalls() { Scheduler::Cancel(*this); }

}  // namespace palisk
