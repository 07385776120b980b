#pragma once

#include "controller/panels/AirConsolePanelScript.h"

namespace palisk {

/// A panel on which the master phone decides, and which keeps saying who that is as phones come and go.
class MasterPanelScript : public AirConsolePanelScript {
public:
    /// Shows the notice of ShowWaitingForMaster.
    virtual void HandlePlayButton();

protected:
    void OnConnect(int deviceID) override;
    void OnDisconnect(int deviceID) override;
    void OnDeviceProfileChanged(int deviceID) override;

    /// What the master submitted in this frame; empty when nothing.
    std::string MasterChoice() const;
};

}  // namespace palisk
