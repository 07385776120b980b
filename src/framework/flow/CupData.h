#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

/// A series of races with a running ranking by points.
struct CupData {
    struct RankData {
        std::string name;
        int deviceID = 0;
        int totalPoints = 0;
        std::vector<int> pointsPerRound{};
        std::vector<int> previousTotal{};  // before each race

        void UpdateRank(int points);
    };

    std::string name;
    std::string displayName;
    std::vector<std::string> challenges;
    int challengeIndex = -1;
    bool isDone = false;            // the last race has been handed out
    std::vector<RankData> ranking;  // best first
    std::vector<int> rankingPoints{5, 3, 2, 1, 0, 0, 0, 0};

    /// Moves on a race; stays on the last one. The cup must have a race.
    const std::string& GetNextChallenge();
    int GetCupRound() const { return challengeIndex + 1; }
    std::string GetCupStatus() const;

    /// Credits a finishing place, counted from 1, and sorts the ranking.
    void UpdateRank(int deviceID, int position);
    /// Entries with equal points keep their order.
    void SortRanking();
    /// Null for a device without an entry; good until the ranking changes.
    RankData* GetRankData(int deviceID);
};
REFLECT(CupData::RankData, name, deviceID, totalPoints, pointsPerRound, previousTotal);
REFLECT(CupData, name, displayName, challenges, challengeIndex, isDone, ranking, rankingPoints);

}  // namespace palisk
