// Base of every behaviour on a scene object. Include this and you have the whole core.
//
// Hooks, in the order of a component's life:
//   OnCreate       once, when its object is first active: inside the call that adds, clones or activates
//   OnEnable       each time it starts running (enabled, on an active object), inside the call that causes it
//   OnFirstFrame   once, before its first OnPhysicsStep, OnFrame or OnLateFrame
//   OnPhysicsStep  before each physics step
//   OnFrame        each frame by Priority, then in the order of enabling; first in the frame after it was enabled
//   OnLateFrame    after routines and animation; also in the frame in which it was enabled
//   OnDisable      each time it stops running, destruction included
//   OnDestroy      once, if OnCreate ran; its object and handles are still valid
// A hook that is not overridden costs nothing. One that throws is reported as an engine fault and the frame goes on.
#pragma once

#include <fmt/core.h>

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"

namespace palisk {

class Component : public Tracked {
public:
    Component() = default;
    Component(const Component&) = delete;

    /// Empty inside the constructor.
    Ref<SceneObject> Object() const { return attachedTo; }
    template <class T>
    Ref<T> GetComponent() const {
        return attachedTo->GetComponent<T>();
    }

    /// Disabling stops the per-frame hooks only: routines and delayed calls go on.
    void SetEnabled(bool on);
    bool IsEnabled() const { return status.enabled; }
    /// Enabled, created and on an active object.
    bool IsRunning() const { return status.running; }

    /// Destroys this component alone, as SceneObject's Destroy, DestroyAfter and DestroyNow do an object.
    void DestroyComponent();
    void DestroyComponentAfter(float seconds);
    void DestroyComponentNow();
    bool IsPendingDestruction() const { return status.doomed || attachedTo->IsPendingDestruction(); }

    /// See Routine.h. On an inactive object nothing starts. The name is only for stopping.
    RoutineHandle Run(Routine routine, std::string_view name = {});
    void StopRoutine(std::string_view name);
    void StopRoutines();

    /// Calls after that much game time, also while inactive, unless cancelled or destroyed first.
    void CallAfter(float seconds, std::function<void()> call, std::string_view name = {});
    bool IsCallPending(std::string_view name) const;
    void CancelCall(std::string_view name);
    void CancelCalls();

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Lower runs earlier, in each per-frame pass. Read when the component is enabled.
    virtual int Priority() const { return 0; }

    /// For engine modules that mirror objects elsewhere; running components only. These may only take a note.
    /// OnMoved needs WatchPose, and comes once when the world pose changes, then not again until it has been read.
    void WatchPose() { attachedTo->watched = true; }
    virtual void OnMoved() {}
    virtual void OnLayerChanged() {}
    /// Its object or an ancestor got a new parent.
    virtual void OnReparented() {}

private:
    friend class SceneObject;
    friend class World;
    friend class Scheduler;

    // Override these at will. They are private because reaching one of these bodies is how the loop learns that a
    // component has no use for the pass.
    virtual void OnPhysicsStep() { status.skipsPass[0] = true; }
    virtual void OnFrame() { status.skipsPass[1] = true; }
    virtual void OnLateFrame() { status.skipsPass[2] = true; }

    SceneObject* attachedTo = nullptr;
    struct Status {
        bool enabled = true;
        bool created = false;
        bool running = false;
        bool started = false;
        bool doomed = false;
        bool dying = false;
        bool hasRoutines = false;
        bool skipsPass[3] = {};
        std::uint32_t spell = 0;  // counts the times it was enabled, so that stale pass entries drop out
    } status;
};

}  // namespace palisk
