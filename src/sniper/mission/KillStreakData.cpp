/*
 * Groups kills that follow one another before a countdown runs out into a tier, and pays them at
 * that tier's rate.
 */
#include "sniper/mission/KillStreakData.h"

#include "sniper/Gunplay.h"
#include "sniper/mission/PaliskChallengeResultsData.h"

namespace palisk {

void KillStreakData::AddKill(int anAmount) {
    kills += anAmount;
    // Finds the last threshold not above the count: 5 kills stop at the 6, index 4, giving tier 3,
    // Multi, worth 500.
    const auto tier = std::ranges::upper_bound(numKills, kills) - numKills.begin() - 1;
    if (tier >= 0) {
        type = Types(tier);
        moneyMultiplier = multipliers[tier];
    }
    killTime = sourceKillTime;
}

bool KillStreakData::Update() { return Time::CountDown(killTime); }

void KillStreakData::Evaluate(Ref<zAirConsoleUser> aPlayer) {
    if (type != Types::None) {
        UserResultsData& results = *aPlayer->resultsData;
        results.highestKillStreak = std::max(results.highestKillStreak, kills);
        results.AddKillStreakMoney(type, kills, kills * moneyMultiplier);
    }
    Reset();
}

void KillStreakData::Reset() {
    type = Types::None;
    kills = 0;
    killTime = sourceKillTime;
}

}  // namespace palisk
