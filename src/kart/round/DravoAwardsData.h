#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// What a challenge gives. Only the two unlocks have an effect.
struct DravoAwardsData {
    int money = 0;
    int XP = 0;
    int challenge = 0;
    int ACChallenge = 0;  // finishing unlocks "Challenge" with this number
    std::string vehicle;
    std::string ACVehicle;  // winning unlocks this car
};
REFLECT(DravoAwardsData, money, XP, challenge, ACChallenge, vehicle, ACVehicle);

struct DravoAwardsPrestigeData {
    int money = 0;
};
REFLECT(DravoAwardsPrestigeData, money);

}  // namespace palisk
