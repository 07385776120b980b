/*
 * Lists the profile's achievements on a fixed row of cards and plays them in one after another.
 * Initialization fills and hides the cards, and remembers which of them have an achievement. The
 * sequence and its skip path work from that remembered list alone, so changes to the profile
 * afterwards do not show until the panel is initialized again.
 */
#include "controller/achievements/AchievementsPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "controller/achievements/AchievementCard.h"
#include "controller/profile/User.h"
#include "framework/branding/Branding.h"
#include "framework/interface/Interface.h"

namespace palisk {

REGISTER_CLASS(AchievementsPanelScript, PanelScript);

constexpr float kListDelay = 0.1f;      // seconds before the first card
constexpr float kCardInterval = 0.05f;  // seconds
constexpr int kCardCount = 10;

bool AchievementsPanelScript::CheckAchievement(Ref<SceneObject> card, int index) {
    const std::vector<AchievementData>& list = User::achievements->achievementsList;
    // The signed size keeps this comparison with an int index free of unsigned conversion; an
    // empty list refuses index 0.
    if (index >= std::ssize(list)) return false;
    FillAchievementCard(*card, list[index]);
    return true;
}

void AchievementsPanelScript::InitializeSpecific() {
    achievements = Child("Achievements");
    filledCards.clear();
    for (int i = 0; i < kCardCount; ++i) {
        const Ref<SceneObject> card = achievements->Child(i);
        // Only cards with an achievement are remembered, and in list order, which becomes the
        // order of their appearance.
        if (CheckAchievement(card, i)) filledCards.push_back(card);
        card->SetActive(false);
    }
    ShowChildren(false);
}

Routine AchievementsPanelScript::Sequence() {
    LogStep("Sequence().");
    for (const char* part : {"Background", "Header", "Clouds"}) Show(part);
    co_await Seconds(kListDelay);
    achievements->SetActive(true);
    for (const Ref<SceneObject>& card : filledCards) {
        Interface::PlayZTweens(card);
        co_await Seconds(kCardInterval);
    }
    Play("BackButton");
    // Reaching the end calls the skip path for its final state and for EndSequence.
    SkipSequence();
}

void AchievementsPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    // Has no effect on cards already revealed, so a skip may come at any point of the sequence.
    for (const Ref<SceneObject>& card : filledCards) card->SetActive(true);
    ShowChildren(true);
    EndSequence();
}

void AchievementsPanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    if (aButtonName == "BackButton") {
        // The menu is brought back before this panel is dismissed.
        Interface::SetPanelActive("MenuPanel", true);
        Interface::Dismiss("AchievementsPanel");
        Audio::PlaySFX("Interface/Back");
    } else if (aButtonName == "BrandingButton") {
        Interface::OpenURL(Branding::Current().defaultURL);
        Audio::PlaySFX("Interface/Select");
    }
}

}  // namespace palisk
