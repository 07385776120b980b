/*
 * Completes the loaded game data with values derived from list order and mission names, and picks
 * the accuracy multiplier for a number of players.
 */
#include "controller/title/PaliskGameData.h"

#include "engine/core/Text.h"

namespace palisk {

REGISTER_CLASS(PaliskGameData, Asset, missions, operators, primaryWeapons, secondaryWeapons, specialWeapons, killBonus,
               headShotBonus, medalBonus, useOption3, attackRateMultiplier, onePlayerAccuracyMultiplier,
               twoPlayerAccuracyMultiplier, threePlayerAccuracyMultiplier, fourPlayerAccuracyMultiplier);

float PaliskGameData::GetAccuracyMultiplier(int playerCount) const {
    const std::array multipliers = {onePlayerAccuracyMultiplier, twoPlayerAccuracyMultiplier,
                                    threePlayerAccuracyMultiplier, fourPlayerAccuracyMultiplier};
    // The range check comes before the lookup, so 0 or 5 players get 1, as does everyone while
    // useOption3 is off.
    return useOption3 && playerCount >= 1 && playerCount <= std::ssize(multipliers) ? multipliers[playerCount - 1] : 1;
}

void PaliskGameData::OnLoaded() {
    constexpr std::size_t kPrefixLength = std::string_view("Mission").size();
    for (int i = 0; MissionData & entry : missions) {
        entry.index = i++;
        // The prefix is skipped by length, not compared: "Mission12" gives 12. The min keeps
        // substr from throwing on a name shorter than the prefix.
        entry.intReference = ParseInt(entry.mission.substr(std::min(kPrefixLength, entry.mission.size()))).value_or(-1);
    }
    for (int i = 0; OperatorData & entry : operators) entry.index = i++;
}

}  // namespace palisk
