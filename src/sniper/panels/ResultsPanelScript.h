#pragma once

#include "sniper/panels/DebriefingPanelScript.h"

namespace palisk {

class PaliskChallengeData;
struct UserResultsData;

/// Follows a won mission: each player's figures, then the medals, the goals and what was unlocked. The mission has
/// paid everyone before; the cash here only counts up to that.
class ResultsPanelScript : public DebriefingPanelScript {
public:
    enum class ButtonStates { Continue, Retry };

    ResultsPanelScript() : DebriefingPanelScript("ContinueButton") {}

    ButtonStates buttonState = ButtonStates::Continue;

    void SkipSequence() override;
    void OnButton(const std::string& aButtonName) override;
    using PanelScript::OnButton;

private:
    /// A real player's record and where it is shown.
    struct Row {
        std::shared_ptr<UserResultsData> record;
        Ref<SceneObject> object;
    };

    void InitializeSpecific() override;
    void ShutDownSpecific() override;

    void UpdatePlayerResults();
    void SetTweens() const;
    void ResetMedalStuff() const;
    void AssignCashToAllPlayers(int anAmount) const;
    void AssignCashToPlayer(UserResultsData& anResultsData, int anAmount) const;

    Routine Sequence() override;
    Routine BonusSequence();
    Routine MissionSequence();
    void ShowGoal(const std::string& goal, bool met, int reward, Color color) const;
    Routine UnlocksSequence();

    Routine ShowAd();
    void RouteThroughButtonState() const;

    std::shared_ptr<PaliskChallengeData> challengeData;
    std::vector<Row> rows;
};

}  // namespace palisk
