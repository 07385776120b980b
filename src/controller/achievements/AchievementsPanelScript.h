#pragma once

#include "framework/interface/PanelScript.h"

namespace palisk {

/// Lists the profile's first achievements with their progress.
class AchievementsPanelScript : public PanelScript {
public:
    /// Fills the card from the achievement at that index; false when the profile has fewer.
    static bool CheckAchievement(Ref<SceneObject> card, int index);

    void SkipSequence() override;
    using PanelScript::OnButton;
    void OnButton(const std::string& aButtonName) override;

private:
    void InitializeSpecific() override;
    Routine Sequence() override;

    Ref<SceneObject> achievements;
    std::vector<Ref<SceneObject>> filledCards;
};

}  // namespace palisk
