/*
 * Notes which new features the player has seen, without repeats, and gives a new profile its
 * storage location and achievements.
 */
#include "controller/profile/UserData.h"

#include "controller/profile/User.h"
#include "framework/game/Game.h"
#include "framework/save/SaveFiles.h"

namespace palisk {

void UserDetailsData::AddFeatureSeen(const std::string& feature) {
    if (!HasFeatureSeen(feature) && std::ranges::count(Game::details.newFeatures, feature))
        newFeaturesSeen.push_back(feature);
}

bool UserDetailsData::HasFeatureSeen(const std::string& feature) const {
    return std::ranges::count(newFeaturesSeen, feature) > 0;
}

UserData::UserData() {
    // The very first record finds no profile in use and keeps the LocalPath default.
    if (User::userData) dataLocation = User::userData->dataLocation;
}

void UserData::LoadUserAchievementData(std::string_view name) {
    achievements = Utils::LoadJSON<UserAchievementData>("Data/Achievements/" + std::string(name), false);
}

}  // namespace palisk
