/*
 * Writes one achievement into a card's labels and icon, so that a card shows either the unlocked
 * text or the progress count, never both.
 */
#include "controller/achievements/AchievementCard.h"

#include "engine/ui/Label.h"
#include "framework/localization/ZLocalization.h"

namespace palisk {

void FillAchievementCard(const SceneObject& card, const AchievementData& achievement) {
    const auto fill = [&](std::string_view path, bool shown, std::string text) {
        // The text is set on hidden parts as well, and visibility is set both ways, so a card can
        // be filled again for another achievement.
        const Ref<SceneObject> part = card.Require(path);
        part->SetActive(shown);
        part->GetComponent<Label>()->text = std::move(text);
    };
    card.Require("Icon")->SetActive(achievement.completed);
    fill("Header", true, ZLocalization::Get(achievement.headerKey));
    fill("Description", true, ZLocalization::Get(achievement.descriptionKey));
    fill("Unlocked", achievement.completed, ZLocalization::Get("AchievementUnlockedText"));
    // Progress 3 with limit 10 ends in ": 3/10".
    fill("Progress", !achievement.completed,
         fmt::format("{}: {}/{}", ZLocalization::Get("AchievementProgressText"), achievement.progress,
                     achievement.limit));
}

}  // namespace palisk
