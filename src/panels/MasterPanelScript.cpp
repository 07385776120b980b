/*
 * Redraws the waiting notice when phones connect, disconnect or change their profile. It does so
 * through the virtual HandlePlayButton, so a subclass that overrides it, as MenuPanelScript does,
 * refreshes its own view on the same events.
 */
#include "panels/MasterPanelScript.h"

#include "panels/PanelParts.h"

namespace palisk {

void MasterPanelScript::HandlePlayButton() { ShowWaitingForMaster(Object(), masterUser.get()); }

void MasterPanelScript::OnConnect(int deviceID) {
    AirConsolePanelScript::OnConnect(deviceID);
    HandlePlayButton();
}

void MasterPanelScript::OnDisconnect(int deviceID) {
    AirConsolePanelScript::OnDisconnect(deviceID);
    HandlePlayButton();
}

void MasterPanelScript::OnDeviceProfileChanged(int) {
    zAirConsole::instance->UpdateMainMessage();
    HandlePlayButton();
}

std::string MasterPanelScript::MasterChoice() const {
    return MasterReleased("submit") ? masterUser->Input.lastReceivedData : "";
}

}  // namespace palisk
