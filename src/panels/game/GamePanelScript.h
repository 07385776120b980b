#pragma once

#include "controller/panels/AirConsolePanelScript.h"

namespace palisk {

/// The panel of play. It holds the overlays under "Players", activates the challenge after a short opening, gives the
/// phones their pads and pauses. With an ITeamMission it also sounds the target's alarm and moves players between
/// posts.
class GamePanelScript : public AirConsolePanelScript {
public:
    /// Refused while pausing is not allowed, in a pause, and once the challenge has finished.
    void Pause();
    /// Only logs: pick-ups show on the overlays.
    void PickUp(const std::string& aPickUp, int anAmount = 0);

    void SetSwitchView(int deviceID);
    void CancelSwitchView(int deviceID);
    /// To the post whose number the phone sent last.
    void SwitchMember(int deviceID);
    Routine ChangeControls();
    void UpdateTargetHealth();

    void SkipSequence() override;
    using PanelScript::OnButton;
    void OnButton(const std::string& aButtonName) override;

private:
    void OnFrame() override;
    void InitializeSpecific() override { ShowChildren(false); }
    void ShutDownSpecific() override;
    Routine Sequence() override;
    void AirConsoleInput() override;
    /// A phone that joins gets its view from the challenge, which knows whether it has a place.
    void SetViews() override {}

    void ShowOverlays();
    void SetAlarm(bool on);

    bool targetHealthAlert = false;
};

}  // namespace palisk
