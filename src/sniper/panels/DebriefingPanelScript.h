#pragma once

#include "panels/MasterPanelScript.h"

namespace palisk {

/// Base of the two panels that close a mission. Each ends its reveal by showing every phone its own outcome, and is
/// left by the first choice made: the master's "retry" or "continue", or a button.
class DebriefingPanelScript : public MasterPanelScript {
public:
    /// Shows every playing phone `prefix` + "Finished" if its player has won, and otherwise `prefix` + "Failed".
    static void SetSpecificViews(const std::string& prefix);
    static void OverrideSetViews() { zAirConsole::instance->SetViews("Loader"); }

    void SkipSequence() override;

protected:
    /// `onward` is the button that the master's "continue" presses.
    explicit DebriefingPanelScript(std::string onward) : onwardButton(std::move(onward)) {}

    void InitializeSpecific() override;
    /// The phones keep what the mission's end gave them.
    void SetViews() override {}
    void OnConnect(int deviceID) override;
    void OnDisconnect(int deviceID) override;
    void OnDeviceProfileChanged(int) override { HandlePlayButton(); }
    void AirConsoleInput() override;

    /// Brings in the background, the bars and the header.
    Routine RevealFrame();
    /// Ends the reveal and the music. False when a way out has been chosen already.
    bool Leave();

private:
    void ResendViews() const;

    std::string onwardButton;
    bool leaving = false;
};

}  // namespace palisk
