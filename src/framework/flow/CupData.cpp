/*
 * Hands out a cup's races in order and keeps its ranking. A result goes through UpdateRank, which
 * turns a place into points, adds them to the device's entry and sorts again.
 */
#include "framework/flow/CupData.h"

#include <fmt/core.h>

#include "framework/database/GameDataBase.h"

namespace palisk {

REGISTER_DATA_LIST(CupData, cupData);

void CupData::RankData::UpdateRank(int points) {
    previousTotal.push_back(totalPoints);
    pointsPerRound.push_back(points);
    totalPoints += points;
}

const std::string& CupData::GetNextChallenge() {
    static const std::string noRace;
    const int last = int(challenges.size()) - 1;
    // With three races, successive calls give the indices 0, 1 and 2; the third sets isDone, and
    // further calls repeat index 2.
    challengeIndex = std::min(challengeIndex + 1, last);
    if (challengeIndex == last) isDone = true;
    return challenges.empty() ? noRace : challenges[challengeIndex];
}

std::string CupData::GetCupStatus() const { return fmt::format("{} - Race {}", displayName, GetCupRound()); }

void CupData::UpdateRank(int deviceID, int position) {
    // Second place earns rankingPoints[1], 3 by default. A place of 0 or 9 earns 0, yet still adds
    // a round to the entry.
    const bool scores = position >= 1 && position <= std::ssize(rankingPoints);
    if (RankData* entry = GetRankData(deviceID)) entry->UpdateRank(scores ? rankingPoints[position - 1] : 0);
    SortRanking();
}

void CupData::SortRanking() { std::ranges::stable_sort(ranking, std::greater(), &RankData::totalPoints); }

CupData::RankData* CupData::GetRankData(int deviceID) {
    const auto found = std::ranges::find(ranking, deviceID, &RankData::deviceID);
    return found == ranking.end() ? nullptr : &*found;
}

}  // namespace palisk
