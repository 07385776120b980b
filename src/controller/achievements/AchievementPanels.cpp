/*
 * Runs two panels that show achievements on cards: a pop-up for one just completed, and the list
 * of the profile's achievements. The pop-up looks its record up by name, fills its card and closes
 * itself after a delay. The list fills its cards once on initialization and hides them; its
 * sequence then reveals them one by one, and skipping reveals them together. Both read the
 * profile's list through User or Achievements and do not change it.
 */
#include "controller/achievements/AchievementPanels.h"

#include "camera_audio/audio/Audio.h"
#include "controller/achievements/Achievements.h"
#include "controller/profile/User.h"
#include "engine/ui/Label.h"
#include "framework/branding/Branding.h"
#include "framework/interface/Interface.h"
#include "framework/localization/ZLocalization.h"

namespace palisk {

REGISTER_CLASS(AchievementUnlockedPanelScript, PanelScript);
REGISTER_CLASS(AchievementsPanelScript, PanelScript);

namespace {

constexpr float kPopUpTime = 5;         // seconds
constexpr float kListDelay = 0.1f;      // seconds before the first card
constexpr float kCardInterval = 0.05f;  // seconds
constexpr int kCardCount = 10;

void FillCard(const SceneObject& card, const AchievementData& achievement) {
    // Sets the text even where the part is hidden, so that the two exclusive parts, "Unlocked" and
    // "Progress", are both up to date.
    const auto fill = [&](std::string_view path, bool shown, std::string text) {
        const Ref<SceneObject> part = card.Require(path);
        part->SetActive(shown);
        part->GetComponent<Label>()->text = std::move(text);
    };
    card.Require("Icon")->SetActive(achievement.completed);
    fill("Header", true, ZLocalization::Get(achievement.headerKey));
    fill("Description", true, ZLocalization::Get(achievement.descriptionKey));
    fill("Unlocked", achievement.completed, ZLocalization::Get("AchievementUnlockedText"));
    fill("Progress", !achievement.completed,
         fmt::format("{}: {}/{}", ZLocalization::Get("AchievementProgressText"), achievement.progress,
                     achievement.limit));
}

}  // namespace

void AchievementUnlockedPanelScript::InitializeSpecific() { achievement = Child("Achievement"); }

void AchievementUnlockedPanelScript::Achievement(const std::string& achievementName) {
    LogStep("Achievement received:" + achievementName);
    const AchievementData* record = Achievements::GetAchievement(achievementName);
    // An unknown name closes the panel at once instead of showing a card with old contents.
    if (!record) return AchievementDeactivate();
    FillCard(*achievement, *record);
    Interface::PlayZTweens(achievement);
    // Drops the close still pending from an earlier achievement. With one at 0 s and another at 3
    // s, the panel closes at 8 s, not at 5 s.
    CancelCalls();
    CallAfter(kPopUpTime, [this] { AchievementDeactivate(); });
}

void AchievementUnlockedPanelScript::AchievementDeactivate() {
    // The card is hidden along with the panel, so that showing the panel again does not bring up
    // the old card.
    achievement->SetActive(false);
    Object()->SetActive(false);
}

bool AchievementsPanelScript::CheckAchievement(Ref<SceneObject> card, int index) {
    const std::vector<AchievementData>& list = User::achievements->achievementsList;
    // Tells the caller that this place has no achievement: with seven in the list, indices 7 to 9
    // are refused and their cards are left unfilled.
    if (index >= std::ssize(list)) return false;
    FillCard(*card, list[index]);
    return true;
}

void AchievementsPanelScript::InitializeSpecific() {
    achievements = Child("Achievements");
    // Initializing again must not add the same cards a second time.
    filledCards.clear();
    for (int i = 0; i < kCardCount; ++i) {
        // The "Achievements" object needs at least kCardCount children, in list order;
        // achievements past the tenth get no card.
        const Ref<SceneObject> card = achievements->Child(i);
        if (CheckAchievement(card, i)) filledCards.push_back(card);
        // Filled cards are hidden too, since the sequence reveals them.
        card->SetActive(false);
    }
    ShowChildren(false);
}

Routine AchievementsPanelScript::Sequence() {
    LogStep("Sequence().");
    for (const char* part : {"Background", "Header", "Clouds"}) Show(part);
    co_await Seconds(kListDelay);
    // The parent has to be active before the tweens of its cards can be seen.
    achievements->SetActive(true);
    for (const Ref<SceneObject>& card : filledCards) {
        Interface::PlayZTweens(card);
        // Seven filled cards take 0.35 s after the initial delay; empty places cost no time.
        co_await Seconds(kCardInterval);
    }
    Play("BackButton");
    // The full run ends through the skip path, so both ways leave the panel in the same final
    // state.
    SkipSequence();
}

void AchievementsPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    // Cards the sequence has not reached yet are switched on here; unfilled ones are not in this
    // list.
    for (const Ref<SceneObject>& card : filledCards) card->SetActive(true);
    ShowChildren(true);
    EndSequence();
}

void AchievementsPanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (aButtonName == "BackButton") {
        Interface::SetPanelActive("MenuPanel", true);
        Interface::Dismiss("AchievementsPanel");
        Audio::PlaySFX("Interface/Back");
    } else if (aButtonName == "BrandingButton") {
        Interface::OpenURL(Branding::Current().defaultURL);
        Audio::PlaySFX("Interface/Select");
    }
}

}  // namespace palisk
