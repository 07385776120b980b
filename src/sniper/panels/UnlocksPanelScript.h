#pragma once

#include "controller/panels/AirConsolePanelScript.h"
#include "sniper/mission/PaliskChallengeData.h"

namespace palisk {

/// Shows a card for each thing that the won mission has unlocked, then hides itself. It cannot be skipped.
class UnlocksPanelScript : public AirConsolePanelScript {
public:
    using UnlockData = PaliskChallengeData::UnlockData;

    std::vector<UnlockData> unlockDataList;

    void UnlockSetActive(UnlockData::Types type, const std::string& value, const std::string& nickName);

    void SkipSequence() override;
    void OnButton(const std::string& aButtonName) override;
    using PanelScript::OnButton;

private:
    void InitializeSpecific() override;
    Routine Sequence() override;
    /// Keypad 1 to 4 try the cards out.
    void OnFrame() override;
};

}  // namespace palisk
