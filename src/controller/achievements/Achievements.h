#pragma once

#include "controller/achievements/AchievementData.h"

namespace palisk {

/// Counts towards the achievements of the local profile, and completes those that reach their limit.
class Achievements {
public:
    /// Which of the old and the new progress SetAchievement keeps.
    enum class SetModeLimit { Smaller, Larger };
    struct AchievementDataList {
        std::vector<AchievementData> achievements;
    };

    static void UpdateAchievement(const std::string& name, int amount = 1);
    static void UpdateAchievement(const std::vector<std::string>& names, int amount = 1);
    static void SetAchievement(const std::string& name, int amount, SetModeLimit mode = SetModeLimit::Larger);
    static void SetAchievement(const std::vector<std::string>& names, int amount,
                               SetModeLimit mode = SetModeLimit::Larger);
    static void CheckAchievement(AchievementData& achievement);

    /// Null when there is none.
    static AchievementData* GetAchievement(std::string_view name);
    static bool IsAchievementCompleted(std::string_view name);
    static int GetTotalAchievementsUnlocked();
    /// Its place in the profile's list, from 1; 0 when it is not in it.
    static int GetDefaultID(const AchievementData& achievement);

    static void CheatNearlyAllAchievements();
    /// Replaces the profile's list with one made from the localised achievement texts.
    static void DefaultAchievementList();
    /// Replaces the profile's set with an empty one.
    static UserAchievementData& New(std::string name);
    /// The first word that is a whole number other than zero; else 0.
    static int SearchForInt(std::string_view text);
};
REFLECT(Achievements::AchievementDataList, achievements);

}  // namespace palisk
