#pragma once

#include "framework/interface/PanelScript.h"

namespace palisk {

/// Announces a completed achievement for a few seconds.
class AchievementUnlockedPanelScript : public PanelScript {
public:
    void Achievement(const std::string& achievementName);
    void AchievementDeactivate();

private:
    void InitializeSpecific() override;

    Ref<SceneObject> achievement;
};

}  // namespace palisk
