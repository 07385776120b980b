#pragma once

#include "controller/panels/AirConsolePanelScript.h"

namespace palisk {

/// The title menu. Screen buttons work at once; the master phone is heard when the intro has ended.
class MenuPanelScript : public AirConsolePanelScript {
public:
    /// Refreshes the start button, the waiting text and the status text.
    void HandlePlayButton();

    void SkipSequence() override;
    using PanelScript::OnButton;
    void OnButton(const std::string& aButtonName) override;

private:
    void InitializeSpecific() override;
    Routine Sequence() override;
    void OnConnect(int deviceID) override;
    void OnDisconnect(int deviceID) override;
    void OnDeviceProfileChanged(int deviceID) override;
    void AirConsoleInput() override;

    bool allowInput = false;
};

}  // namespace palisk
