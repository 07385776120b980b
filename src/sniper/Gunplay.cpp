/*
 * Builds numbered names, platform folder names and muzzle flashes for the weapons code, and clears
 * waiting animator triggers.
 */
#include "sniper/Gunplay.h"

#include "engine/animation/Animator.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"

namespace palisk {

// Range leaves out its upper end, hence the + 1: a count of 3 gives 1, 2 or 3.
std::string AnyOf(std::string_view name, int count) { return fmt::format("{}{}", name, Random::Range(1, count + 1)); }

std::string PlatformFolder(std::string_view folder) {
    return fmt::format("{}{}", folder, Game::platform.isMobile ? "Mobile" : "");
}

Ref<SceneObject> AttachMuzzleFlash(std::string_view name, Ref<SceneObject> muzzle) {
    return Loader::AttachTemplate(fmt::format("Effects/MuzzleFlashes/{}", name), muzzle, false);
}

void ResetTriggers(Animator& animator) {
    for (const std::string& trigger : animator.Triggers()) {
        if (trigger != "Fire") animator.ResetTrigger(trigger);
    }
}

}  // namespace palisk
