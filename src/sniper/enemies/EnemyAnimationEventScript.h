#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace palisk {

/// Sits beside a soldier's animator and tells when a clip lets off a shot or shows a signal.
class EnemyAnimationEventScript : public Component, public IAnimationListener {
public:
    enum class Events { Fire, Signal };

    bool initialized = false;
    Event<Events> OnEventFired;
    void FireEvent(Events event) { OnEventFired(event); }

private:
    void OnAnimationEvent(std::string_view eventName) override;
};
REFLECT_ENUM(EnemyAnimationEventScript::Events, Fire, Signal);

}  // namespace palisk
