#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// How a mission stands.
struct PaliskChallengeProgressData {
    enum class States { None, Draw, Victory, Defeat, GameOver };

    States state = States::None;
    bool timerEnabled = false;
    float time = 0;  // seconds spent fighting waves
    int intel = 0;   // items destroyed
};
REFLECT_ENUM(PaliskChallengeProgressData::States, None, Draw, Victory, Defeat, GameOver);

}  // namespace palisk
