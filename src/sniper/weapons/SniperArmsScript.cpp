/*
 * Turns the event names in the arms' animation clips into Events values for the weapon's handler;
 * names that match none are dropped.
 */
#include "sniper/weapons/SniperArmsScript.h"

namespace palisk {

REGISTER_CLASS(SniperArmsScript, Component);

void SniperArmsScript::Initialize() {
    readyHash = "Ready";
    holsterHash = "Holster";
    idleHash = "Idle";
    fireHash = "Fire";
    reloadHash = "Reload";
    initialized = true;
}

void SniperArmsScript::OnAnimationEvent(std::string_view eventName) {
    if (const auto event = ParseEnum<Events>(eventName)) FireEvent(*event);
}

}  // namespace palisk
