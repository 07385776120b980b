#pragma once

#include "controller/players/zAirConsole.h"
#include "framework/interface/PanelScript.h"

namespace palisk {

/// Base of every panel that the phones drive. While shown it follows their comings and goings, reads their input once a
/// frame, and has them show the view named after it.
class AirConsolePanelScript : public PanelScript {
public:
    std::string panelName;  // the object's name before "Panel"
    bool isReady = false;
    bool hasUsers = false;
    bool inputAvailable = false;  // there is a master phone
    UserPtr masterUser;           // may be null

    /// Refreshes the fields above and sends the views.
    void UpdateData();

protected:
    /// The views go out before InitializeSpecific runs.
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // zAirConsole has handled each of these events, and renumbered the players, before a panel hears of it.
    virtual void OnMessage(int /*deviceID*/, const Json& /*message*/) {}
    virtual void OnReady(const std::string& code);
    virtual void OnConnect(int deviceID);
    virtual void OnDisconnect(int deviceID);
    virtual void OnDeviceProfileChanged(int /*deviceID*/) {}
    /// A seated phone's page closed, or the phone fell silent: it says nothing until it is back, if it comes back.
    virtual void OnAway(int /*deviceID*/) {}

    virtual void AirConsoleInput() {}
    virtual void SetViews();

    /// Whether the master phone let go of this entry in this frame; false when there is no master.
    bool MasterReleased(std::string_view entry) const;

private:
    template <class... Args>
    void Listen(Event<Args...>& event, void (AirConsolePanelScript::*handler)(Args...));
};

}  // namespace palisk
