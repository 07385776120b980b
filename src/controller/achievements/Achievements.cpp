/*
 * Keeps the progress of the achievements in the user's profile and completes those that reach
 * their limit. Updates and sets by name first pass a common gate, then find a record that is still
 * open, change its progress and hand it to CheckAchievement. That method marks the record,
 * announces it, counts it in the statistics and may save the user. The list itself can be rebuilt
 * from localised texts, and everything here works directly on User::achievements, which must exist
 * beforehand.
 */
#include "controller/achievements/Achievements.h"

#include "controller/profile/User.h"
#include "framework/debug/Debug.h"
#include "framework/interface/Interface.h"
#include "framework/localization/ZLocalization.h"
#include "framework/save/Statistics.h"

namespace palisk {
namespace {

constexpr int kDefaultAchievementCount = 23;

std::vector<AchievementData>& List() { return User::achievements->achievementsList; }

// Gate for the calls that change progress by name: the profile must allow updates and have at
// least one achievement. Each refusal is logged with the operation's name.
bool MayUpdate(std::string_view operation) {
    if (!User::achievements->updateAchievements) {
        Debug::Log(
            "[Achievements] {}(). Achievements will not be updated. Check User.achievementData on _Game if this is not "
            "intentional.",
            operation);
        return false;
    }
    if (List().empty()) {
        Debug::Log("[Achievements] {}(). There are NO achievements. Check if they are set up correctly in _Game!",
                   operation);
    }
    return !List().empty();
}

// Finds an achievement that is not yet completed. Null therefore means either an unknown name or
// one already done.
AchievementData* FindOpen(std::string_view name) {
    for (AchievementData& each : List()) {
        const std::string_view stored = each.name;
        // Line ends at the end of the stored name are ignored, so "Winner\r" matches "Winner". A
        // name of nothing but line ends becomes empty, as npos + 1 wraps to 0.
        if (!each.completed && stored.substr(0, stored.find_last_not_of("\r\n") + 1) == name) return &each;
    }
    return nullptr;
}

}  // namespace

void Achievements::UpdateAchievement(const std::string& name, int amount) {
    UpdateAchievement(std::vector{name}, amount);
}

void Achievements::UpdateAchievement(const std::vector<std::string>& names, int amount) {
    if (!MayUpdate("UpdateAchievement")) return;
    for (const std::string& name : names) {
        if (AchievementData* achievement = FindOpen(name)) {
            achievement->progress += amount;
            CheckAchievement(*achievement);
        } else if (GetTotalAchievementsUnlocked() == 0) {
            Debug::Log(
                "[Achievements] UpdateAchievement(). <color=red>Couldn't find such an achievement. 'Achievement' was: "
                "{}.</color>",
                name);
        }
    }
}

void Achievements::SetAchievement(const std::string& name, int amount, SetModeLimit mode) {
    SetAchievement(std::vector{name}, amount, mode);
}

void Achievements::SetAchievement(const std::vector<std::string>& names, int amount, SetModeLimit mode) {
    if (!MayUpdate("SetAchievement")) return;
    for (const std::string& name : names) {
        AchievementData* achievement = FindOpen(name);
        if (!achievement) continue;
        int& progress = achievement->progress;
        // With 5 stored and 3 given, Larger keeps 5 and Smaller takes 3.
        progress = mode == SetModeLimit::Larger ? std::max(progress, amount) : std::min(progress, amount);
        CheckAchievement(*achievement);
    }
}

void Achievements::CheckAchievement(AchievementData& achievement) {
    // Updates and sets pass open records only; this guards direct calls against a second
    // announcement and a second count.
    if (achievement.completed) {
        Debug::Log("[Achievements] CheckAchievement(). Achievement was already completed. Achievement was: {}",
                   achievement.name);
        return;
    }
    if (achievement.progress < achievement.limit) return;
    Debug::Log("[Achievements] CheckAchievement(). Achievement completed. Achievement was: {}", achievement.name);
    Debug::Log(
        "[Achievements] CheckAchievement(). Process reward: {}. There is no reward to be processed. Knock yourself out "
        ";)",
        achievement.reward);
    // Marked before the notification and the save, so that both work with a completed record.
    achievement.completed = true;
    if (User::achievements->achievementCompleteNotification) Interface::Achievement(achievement.name);
    Statistics::UpdateStatistic("achievements", 1);
    if (achievement.saveOnAchieved) User::Save();
}

// The pointer leads into the profile's list and is valid only until that list is rebuilt or grows.
// Completed achievements are found too.
AchievementData* Achievements::GetAchievement(std::string_view name) {
    const auto found = std::ranges::find(List(), name, &AchievementData::name);
    return found != List().end() ? &*found : nullptr;
}

bool Achievements::IsAchievementCompleted(std::string_view name) {
    const AchievementData* achievement = GetAchievement(name);
    return achievement && achievement->completed;
}

int Achievements::GetTotalAchievementsUnlocked() {
    return int(std::ranges::count_if(List(), &AchievementData::completed));
}

int Achievements::GetDefaultID(const AchievementData& achievement) {
    // Compares addresses, not contents: a copy of a listed record gives 0, and the first record
    // itself gives 1.
    const auto found = std::ranges::find_if(List(), [&](const AchievementData& each) { return &each == &achievement; });
    return found != List().end() ? int(found - List().begin()) + 1 : 0;
}

void Achievements::CheatNearlyAllAchievements() {
    // One more count then completes each open achievement: a limit of 50 gives 49, a limit of 1
    // gives 0. Completed flags stay as they are.
    for (AchievementData& each : List()) each.progress = each.limit - 1;
}

void Achievements::DefaultAchievementList() {
    List().clear();
    for (int i = 1; i <= kDefaultAchievementCount; ++i) {
        // The reference is used only within this pass, because the next emplace_back may move the
        // records.
        AchievementData& achievement = List().emplace_back();
        achievement.headerKey = fmt::format("Achievement{}HeaderText", i);
        achievement.descriptionKey = fmt::format("Achievement{}DescriptionText", i);
        // The lookup name comes from the localised header, so "First Blood" is stored as
        // "FirstBlood" and depends on the language in use.
        achievement.name = ReplaceAll(ZLocalization::Get(achievement.headerKey), " ", "");
        // The limit is read out of the description: "Win 50 rounds" gives 50, and a text without a
        // number gives 1.
        const int number = SearchForInt(ZLocalization::Get(achievement.descriptionKey));
        achievement.limit = number != 0 ? number : 1;
    }
}

// Assigns into the existing object, so pointers to the set stay valid while those to its old
// records do not. Members not named take their defaults, which leaves updates switched off.
UserAchievementData& Achievements::New(std::string name) { return *User::achievements = {.name = std::move(name)}; }

int Achievements::SearchForInt(std::string_view text) {
    for (const std::string& word : Split(text, ' ')) {
        // Words that do not parse count as zero and are passed over like a real zero: "Win 0 of 5"
        // gives 5.
        if (const int number = ParseInt(word).value_or(0)) return number;
    }
    return 0;
}

}  // namespace palisk
