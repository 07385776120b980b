#pragma once

#include "controller/panels/AirConsolePanelScript.h"

namespace palisk {

/// The briefing over a challenge's opening shot, from the texts <challenge>HeaderText and <challenge>CinematicText.
/// OnSequenceSkipped tells that it is over.
class CinematicPanelScript : public AirConsolePanelScript {
public:
    void SkipSequence() override;
    using PanelScript::OnButton;
    void OnButton(const std::string& aButtonName) override;

private:
    void OnDisable() override;
    void InitializeSpecific() override;
    Routine Sequence() override;
    void SetViews() override;
};

}  // namespace palisk
