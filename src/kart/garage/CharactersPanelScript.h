#pragma once

#include "panels/setup/ReadyPanelScript.h"

namespace palisk {

/// A roll call: each phone says that it is ready, which lights its plate in "CharacterSelectIcons". Without the service
/// any of the "CharacterButtons" goes on at once.
class CharactersPanelScript : public ReadyPanelScript {
public:
    void EndCountDown() override;
    void SkipSequence() override;
    void OnButton(const std::string& aButtonName) override;
    using PanelScript::OnButton;

private:
    void InitializeSpecific() override;
    Routine Sequence() override;

    void ResetSelection() override;
    void SubmitAction(zAirConsoleUser& user) override { SelectCharacter(user); }
    void CancelAction(zAirConsoleUser& user) override;
    void ShowSecondsLeft(int seconds) override;
    void OnCountDownOver() override;

    void SelectCharacter(zAirConsoleUser& user);
    void CancelCharacterSelection(zAirConsoleUser& user);
    /// Draws the player's plate, ready or not.
    void UpdateColorAndName(const zAirConsoleUser& user);
};

}  // namespace palisk
