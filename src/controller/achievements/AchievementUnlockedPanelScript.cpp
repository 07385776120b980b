/*
 * Shows the card of a named achievement and hides it again after a fixed time, starting that time
 * afresh whenever another one arrives.
 */
#include "controller/achievements/AchievementUnlockedPanelScript.h"

#include "controller/achievements/AchievementCard.h"
#include "controller/achievements/Achievements.h"
#include "framework/interface/Interface.h"

namespace palisk {

REGISTER_CLASS(AchievementUnlockedPanelScript, PanelScript);

constexpr float kPopUpTime = 5;  // seconds

void AchievementUnlockedPanelScript::InitializeSpecific() { achievement = Child("Achievement"); }

void AchievementUnlockedPanelScript::Achievement(const std::string& achievementName) {
    LogStep("Achievement received:" + achievementName);
    const AchievementData* record = Achievements::GetAchievement(achievementName);
    // Without a record there is nothing to fill in, so the panel closes immediately.
    if (!record) return AchievementDeactivate();
    FillAchievementCard(*achievement, *record);
    Interface::PlayZTweens(achievement);
    // Must come before the new call is scheduled: otherwise the timer of an earlier achievement
    // would close this one early, or this call would cancel its own timer.
    CancelCalls();
    CallAfter(kPopUpTime, [this] { AchievementDeactivate(); });
}

void AchievementUnlockedPanelScript::AchievementDeactivate() {
    achievement->SetActive(false);
    Object()->SetActive(false);
}

}  // namespace palisk
