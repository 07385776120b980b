// Runs routines and delayed calls. Private to the engine.
#pragma once

#include <optional>

#include "engine/core/Component.h"

namespace palisk {

class Scheduler {
public:
    static RoutineHandle Start(Component& owner, Routine routine, std::string_view name);
    /// All the owner's routines, or those of one name.
    static void Stop(Component& owner, std::optional<std::string_view> name = std::nullopt);

    /// Without a name the call cannot be cancelled.
    static void Schedule(Ref<Tracked> owner, float seconds, std::function<void()> call,
                         std::optional<std::string> name = std::nullopt);
    static bool IsScheduled(const Tracked& owner, std::string_view name);
    static void Cancel(const Tracked& owner, std::optional<std::string_view> name = std::nullopt);

    static void AfterPhysicsStep();
    static void AfterFrameHooks();
    static void AtEndOfFrame();
    static void Reset();
};

}  // namespace palisk
