#pragma once

#include <array>

#include "engine/core/Reflection.h"

namespace palisk {

class zAirConsoleUser;

/// Counts one player's kills in quick succession, and pays for them when they stop.
struct KillStreakData {
    enum class Types { None, Double, Triple, Multi, Ultra, Massacre };

    Types type = Types::None;
    std::array<int, 6> numKills{0, 2, 3, 4, 6, 9};             // where each tier begins
    std::array<int, 6> multipliers{0, 50, 50, 100, 100, 100};  // money for each kill of a tier
    int kills = 0;
    int moneyMultiplier = 0;
    float killTime = 3;  // seconds left for the next kill
    float sourceKillTime = 3;

    void AddKill(int anAmount);
    /// True when the time is up.
    bool Update();
    /// Pays the streak, if it is one, into the player's results, and starts afresh.
    void Evaluate(Ref<zAirConsoleUser> aPlayer);
    void Reset();
};
REFLECT_ENUM(KillStreakData::Types, None, Double, Triple, Multi, Ultra, Massacre);

}  // namespace palisk
