/*
 * Plain records for a reward: a score, an xp amount and a list of typed, named extras, registered
 * for reflection along with the enum's value names.
 */
#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

struct Reward {
    enum class Types { None, Challenge, Vehicle };
};
REFLECT_ENUM(Reward::Types, None, Challenge, Vehicle);

struct RewardTypeData {
    Reward::Types type = Reward::Types::None;
    std::string name;
};
REFLECT(RewardTypeData, type, name);

struct RewardData {
    int score = 0;
    int xp = 0;
    std::vector<RewardTypeData> specifics;
    bool notifyInterface = false;
};
REFLECT(RewardData, score, xp, specifics, notifyInterface);

}  // namespace palisk
