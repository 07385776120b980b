#pragma once

#include "panels/setup/SetUpPanelScript.h"

namespace palisk {

/// Before a mission each phone takes a post and equips it. When all are ready the free posts are filled at random, and
/// a count-down leads into the mission. Choices go into the player's progress and into the squad, `Snipers::team`,
/// which is what the four cards show.
class CustomizeTeamPanelScript : public SetUpPanelScript {
public:
    CustomizeTeamPanelScript() : SetUpPanelScript({"Positions", "Operators", "Interface/EquipWeapon"}) {}

    bool fillUpActive = false;

    void StartMission();
    void SelectEmptyTeamMembers();
    void EndSelectEmptyTeamMembers();
    void StartCountDown() override;
    void EndCountDown() override;
    /// Writes that the player is ready on the card of their number.
    void SetReadyIcon(int deviceID);

    void OnButton(const std::string& aButtonName) override;
    using PanelScript::OnButton;

private:
    void InitializeSpecific() override;
    void OnDeviceProfileChanged(int deviceID) override;
    void ResetSelection() override;

    bool HasSubmitted(const zAirConsoleUser& user) const override;
    void SubmitAction(zAirConsoleUser& user) override;
    void CancelAction(zAirConsoleUser& user) override;
    void SelectPosition(zAirConsoleUser& user);
    void CancelPosition(zAirConsoleUser& user);
    void CancelReady(zAirConsoleUser& user) override;

    std::string ItemNamed(Slot slot, std::string_view text) const override;
    bool MayOfferPurchase(zAirConsoleUser& user, Slot slot, const std::string& item) override;
    void ShowDialog(zAirConsoleUser& user, Dialog dialog, const std::string& item) override;
    void OnDialogClosed(zAirConsoleUser& user, Dialog dialog, bool accepted) override;
    void OnItemSet(zAirConsoleUser& user, Slot slot) override;
    void OnStepChanged(zAirConsoleUser& user) override { UpdateOperator(user.data->position - 1); }

    /// Draws a card as its player has it, or as far as that step. An empty name is the operator's.
    void UpdateOperator(int card);
    void UpdateOperator(int card, CustomizeState step, std::string name);

    void OnEveryoneReady() override { SelectEmptyTeamMembers(); }
    Routine SelectingEmptyTeamMembers();
    void ShowSecondsLeft(int seconds) override;
    void OnCountDownOver() override { StartMission(); }

    RoutineHandle fillUpRoutine;
};

}  // namespace palisk
