#pragma once

#include <array>

#include "engine/core/Component.h"

namespace palisk {

/// The smoke, and then the fire, that show how much health a machine or building has lost.
struct Wear {
    enum class DamageStates { None, Smoke, Fire };

    DamageStates damageState = DamageStates::None;
    std::array<float, 3> damageThreshold{0, 0.33f, 0.66f};  // the share of health lost at which each state begins
    Ref<SceneObject> smokeDummyObject;                      // where the effect sits; without one nothing shows
    Ref<SceneObject> damageEffect;

    void SetDamageState(float aHealthPercentage);
};

}  // namespace palisk
