#pragma once

#include "panels/MasterPanelScript.h"

namespace palisk {

/// The title menu. Screen buttons work at once; the master phone is heard when the intro has ended.
class MenuPanelScript : public MasterPanelScript {
public:
    /// Refreshes the start button, the waiting text and the status text.
    void HandlePlayButton() override;

    void SkipSequence() override;
    using PanelScript::OnButton;
    void OnButton(const std::string& aButtonName) override;

private:
    void InitializeSpecific() override;
    Routine Sequence() override;
    void AirConsoleInput() override;

    bool allowInput = false;
};

}  // namespace palisk
