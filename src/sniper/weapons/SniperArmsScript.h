#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace palisk {

/// Sits beside the first-person arms' animator and relays its clips' events to the weapon in hand.
class SniperArmsScript : public Component, public IAnimationListener {
public:
    enum class Events {
        StartReady,
        EndReady,
        StartHolster,
        EndHolster,
        StartFire,
        EndFire,
        StartIdle,
        EndIdle,
        StartReload,
        EndReload
    };

    /// The animator knows its triggers by name, so these hold the names.
    static inline std::string_view readyHash, holsterHash, idleHash, fireHash, reloadHash;
    static inline bool initialized = false;
    static void Initialize();

    Event<Events> OnEventFired;
    void FireEvent(Events event) { OnEventFired(event); }

private:
    void OnAnimationEvent(std::string_view eventName) override;
};
REFLECT_ENUM(SniperArmsScript::Events, StartReady, EndReady, StartHolster, EndHolster, StartFire, EndFire, StartIdle,
             EndIdle, StartReload, EndReload);

}  // namespace palisk
