#pragma once

#include "controller/achievements/AchievementData.h"
#include "engine/core/SceneObject.h"

namespace palisk {

/// The card has the parts "Icon", "Header", "Description", "Unlocked" and "Progress".
void FillAchievementCard(const SceneObject& card, const AchievementData& achievement);

}  // namespace palisk
