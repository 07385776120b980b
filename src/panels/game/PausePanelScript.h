#pragma once

#include "controller/panels/AirConsolePanelScript.h"

namespace palisk {

/// Leads back into the game or out to the title menu. Only the first choice of a showing counts.
class PausePanelScript : public AirConsolePanelScript {
public:
    using PanelScript::OnButton;
    void OnButton(const std::string& aButtonName) override;

private:
    void InitializeSpecific() override;
    void ShutDownSpecific() override;
    void OnConnect(int deviceID) override;
    void OnDisconnect(int deviceID) override;
    void OnDeviceProfileChanged(int deviceID) override;
    void AirConsoleInput() override;

    void HandlePlayButton();
    void EndPause();

    bool chosen = false;
};

}  // namespace palisk
