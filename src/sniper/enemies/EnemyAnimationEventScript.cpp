#include "sniper/enemies/EnemyAnimationEventScript.h"

namespace palisk {

REGISTER_CLASS(EnemyAnimationEventScript, Component, initialized);

void EnemyAnimationEventScript::OnAnimationEvent(std::string_view eventName) {
    if (const auto event = ParseEnum<Events>(eventName)) FireEvent(*event);
}

}  // namespace palisk
