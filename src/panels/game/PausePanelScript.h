#pragma once

#include "panels/MasterPanelScript.h"

namespace palisk {

/// Leads back into the game or out to the title menu. Only the first choice of a showing counts.
class PausePanelScript : public MasterPanelScript {
public:
    using PanelScript::OnButton;
    void OnButton(const std::string& aButtonName) override;

private:
    void InitializeSpecific() override;
    void ShutDownSpecific() override;
    void AirConsoleInput() override;

    void EndPause();

    bool chosen = false;
};

}  // namespace palisk
