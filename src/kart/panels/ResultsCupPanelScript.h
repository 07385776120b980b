#pragma once

#include "panels/MasterPanelScript.h"

namespace palisk {

/// The cup's podium: its best four, stars for the players who lead it, and the way back to the garage. The cup's last
/// round must still be current.
class ResultsCupPanelScript : public MasterPanelScript {
public:
    void HandlePlayButton() override;
    void SkipSequence() override;
    void OnButton(const std::string& aButtonName) override;
    using PanelScript::OnButton;

private:
    void InitializeSpecific() override;
    void ShutDownSpecific() override { stage = Stage::Intro; }
    Routine Sequence() override;
    void SetViews() override;
    void AirConsoleInput() override;

    void SetTweens();
    void UpdatePlayerResults();
    void AwardStars();
    void ShowWaitingViews() const;
    Routine ShowAd();
    static void Continue();

    enum class Stage { Intro, Waiting, Leaving };
    Stage stage = Stage::Intro;
    std::vector<Vec2> rowPlaces;  // as authored; a tween that is cut short leaves a row elsewhere
};

}  // namespace palisk
