/*
 * Ties a panel to the phones for as long as it is enabled. OnEnable takes a first snapshot of the
 * users and subscribes to the service, and OnDisable takes the subscriptions back. Phones that
 * come or go refresh the snapshot, and each refresh sends the views again.
 */
#include "controller/panels/AirConsolePanelScript.h"

#include "service/PhoneService.h"

namespace palisk {

REGISTER_CLASS(AirConsolePanelScript, PanelScript);

// Subscribes with this panel as owner, the key by which RemoveAll in OnDisable finds the handler
// again. An event added in OnEnable needs its line there too.
template <class... Args>
void AirConsolePanelScript::Listen(Event<Args...>& event, void (AirConsolePanelScript::*handler)(Args...)) {
    // An earlier subscriber may hide this panel in the middle of a raise, which would still reach it.
    event.Add(this, [this, handler](Args... args) {
        if (IsRunning()) (this->*handler)(args...);
    });
}

void AirConsolePanelScript::OnEnable() {
    const std::string& objectName = Object()->name;
    // "CustomizeTeamPanel" gives "CustomizeTeam"; a name without "Panel" is kept whole, since
    // substr then runs to the end.
    panelName = objectName.substr(0, objectName.find("Panel"));
    isReady = zAirConsole::IsAirConsoleReady();
    UpdateData();

    PhoneService& service = PhoneService::Get();
    Listen(service.OnMessage, &AirConsolePanelScript::OnMessage);
    Listen(service.OnReady, &AirConsolePanelScript::OnReady);
    Listen(service.OnConnect, &AirConsolePanelScript::OnConnect);
    Listen(service.OnDisconnect, &AirConsolePanelScript::OnDisconnect);
    Listen(service.OnDeviceProfileChange, &AirConsolePanelScript::OnDeviceProfileChanged);
    Listen(service.OnSilent, &AirConsolePanelScript::OnAway);
    Listen(service.OnPageClosed, &AirConsolePanelScript::OnAway);
    PanelScript::OnEnable();
}

void AirConsolePanelScript::OnDisable() {
    PanelScript::OnDisable();
    PhoneService& service = PhoneService::Get();
    service.OnMessage.RemoveAll(this);
    service.OnReady.RemoveAll(this);
    service.OnConnect.RemoveAll(this);
    service.OnDisconnect.RemoveAll(this);
    service.OnDeviceProfileChange.RemoveAll(this);
    service.OnSilent.RemoveAll(this);
    service.OnPageClosed.RemoveAll(this);
}

void AirConsolePanelScript::OnFrame() {
    PanelScript::OnFrame();
    if (IsRunning()) AirConsoleInput();
}

void AirConsolePanelScript::OnReady(const std::string&) { isReady = zAirConsole::IsAirConsoleReady(); }

void AirConsolePanelScript::OnConnect(int) { UpdateData(); }

void AirConsolePanelScript::OnDisconnect(int) { UpdateData(); }

void AirConsolePanelScript::SetViews() { zAirConsole::instance->SetViews(panelName); }

void AirConsolePanelScript::UpdateData() {
    // Must come before SetViews: GetMasterUser sets the isMaster flags by which the views are
    // shared out.
    masterUser = zAirConsole::instance->GetMasterUser();
    hasUsers = !zAirConsole::instance->connectedUsers.empty();
    inputAvailable = PhoneService::Get().MasterId() > 0;
    SetViews();
}

bool AirConsolePanelScript::MasterReleased(std::string_view entry) const {
    // The first two hold what the last UpdateData found, not a fresh look at the service.
    return inputAvailable && masterUser && masterUser->Input.GetButtonUp(entry);
}

}  // namespace palisk
