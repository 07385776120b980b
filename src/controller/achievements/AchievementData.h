/*
 * Holds the record of one achievement and a profile's set of them, both reflected by member name.
 */
#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

struct AchievementData {
    std::string name = "AchievementName";
    int ID = 0;
    int thirdPartyID = 0;
    std::string headerKey = "AchievementXXHeaderText";
    std::string descriptionKey = "AchievementXXDescriptionText";
    bool completed = false;
    // Counting adds to this without a cap, so it can end above the limit.
    int progress = 0;
    int limit = 0;  // the progress that completes it
    std::string reward = "None";
    bool hidden = false;
    // When set, completing this achievement saves the user at once.
    bool saveOnAchieved = true;
};
REFLECT(AchievementData, name, ID, thirdPartyID, headerKey, descriptionKey, completed, progress, limit, reward, hidden,
        saveOnAchieved);

struct UserAchievementData {
    std::string name = "Default";
    // While this is false, updating or setting progress by name changes nothing.
    bool updateAchievements = false;
    // Affects the announcement alone; completion is still recorded and counted.
    bool achievementCompleteNotification = true;
    std::vector<AchievementData> achievementsList;
};
REFLECT(UserAchievementData, name, updateAchievements, achievementCompleteNotification, achievementsList);

}  // namespace palisk
