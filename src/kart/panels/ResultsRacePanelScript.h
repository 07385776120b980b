#pragma once

#include "kart/round/DravoChallengeResultsData.h"
#include "panels/MasterPanelScript.h"

namespace palisk {

/// The kart title's "ResultsPanel": the race's standings, money and unlocks. It credits the places to the cup, and the
/// master's continue leads to the next race, to the cup's results, or without a cup back to the garage.
class ResultsRacePanelScript : public MasterPanelScript {
public:
    void OnButton(const std::string& aButtonName) override;
    using PanelScript::OnButton;

private:
    void InitializeSpecific() override;
    void ShutDownSpecific() override { chosen = false; }
    void SetViews() override;
    void AirConsoleInput() override;

    void ShowRow(Ref<SceneObject> row, const DravoChallengeResultsData::UserResultsData& result) const;
    void ShowUnlocks() const;

    bool chosen = false;  // a button has been accepted in this showing
};

}  // namespace palisk
