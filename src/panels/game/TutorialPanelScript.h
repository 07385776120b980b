#pragma once

#include "framework/interface/PanelScript.h"

namespace palisk {

/// Eight comments over the game, one after another; then it turns the tutorials setting off and gives way to the game
/// panel.
class TutorialPanelScript : public PanelScript {
public:
    void ShowComment(std::string text);

    void SkipSequence() override;
    using PanelScript::OnButton;
    void OnButton(const std::string& aButtonName) override;

private:
    void InitializeSpecific() override;
    Routine Sequence() override;
};

}  // namespace palisk
