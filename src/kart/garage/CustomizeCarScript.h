#pragma once

#include "panels/setup/SetUpPanelScript.h"

namespace palisk {

/// The car set-up: each phone picks a car and two weapons, and sees them on its preview kart. Child n of
/// "CarSelectIcons" is the name plate of player n, and child n of "CarStatsIcons" the card with the car's bars.
class CustomizeCarScript : public SetUpPanelScript {
public:
    CustomizeCarScript() : SetUpPanelScript({"Cars", "Cars", "Interface/Equip"}) {}

    void EndCountDown() override;
    /// Any button but Back and the branding link starts the race.
    void OnButton(const std::string& aButtonName) override;
    using PanelScript::OnButton;

private:
    void InitializeSpecific() override;
    void OnDeviceProfileChanged(int deviceID) override;

    void ResetSelection() override;
    void CancelAction(zAirConsoleUser& user) override;
    std::string ItemNamed(Slot slot, std::string_view text) const override;
    bool MayOfferPurchase(zAirConsoleUser& user, Slot slot, const std::string& item) override;
    void ShowDialog(zAirConsoleUser& user, Dialog dialog, const std::string& item) override;
    void OnItemSet(zAirConsoleUser& user, Slot slot) override;
    void CancelSubCustomizeState(zAirConsoleUser& user) override;
    void CheckDone(zAirConsoleUser& user) override;
    void CancelReady(zAirConsoleUser& user) override;
    void ShowSecondsLeft(int seconds) override;
    void OnCountDownOver() override;

    Ref<SceneObject> PlateOf(const zAirConsoleUser& user) const;
    /// The nickname, and under it whether the player is ready.
    void SetNameAndColor(const zAirConsoleUser& user);
    void UpdateStats(const zAirConsoleUser& user);
};

}  // namespace palisk
