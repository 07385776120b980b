#pragma once

#include "sniper/panels/DebriefingPanelScript.h"

namespace palisk {

/// Follows a lost mission: retry it, or quit to the title menu.
class GameOverPanelScript : public DebriefingPanelScript {
public:
    GameOverPanelScript() : DebriefingPanelScript("QuitButton") {}

    void OnButton(const std::string& aButtonName) override;
    using PanelScript::OnButton;

private:
    Routine Sequence() override;
};

}  // namespace palisk
