#pragma once

#include "panels/front/CarouselPanelScript.h"

namespace palisk {

/// The cup choice: the master phone glides the strip "CupButtons" to a cup and picks it. A button is named
/// "<anything>_<cup number>".
class CupsPanelScript : public CarouselPanelScript {
public:
    int currentChildIndex = 3;
    int currentCupIndex = 1;  // from 1
    std::vector<std::string> cupNames{"Western", "Nitro", "Adventure"};
    float cupButtonsSourcePosition = -256;  // the strip's x while its first child is selected
    float cupButtonOffset = 602;            // from one button to the next
    std::vector<int> unlockedCups;

    void SkipSequence() override;

private:
    void InitializeSpecific() override;
    void OnFrame() override;
    void OnConnect(int deviceID) override;
    void OnDisconnect(int deviceID) override;
    void SetViews() override;

    void UpdateUnlockData(bool aFade, bool aRemoveDelegate);
    void UnlockButtons();
    bool IsUnlocked(int cup) const { return std::ranges::count(unlockedCups, cup) > 0; }
    void PreviousIndex() override;
    void NextIndex(bool aStopAtEnd) override;
    Ref<SceneObject> SelectedButton() const override { return cupButtons->Child(currentChildIndex); }
    /// Wraps round.
    void Select(int childIndex);
    void UpdateName();
    void AnimateCupButton();
    /// Picks the selected cup, whatever the name.
    void Press(const std::string& aButtonName) override;

    Ref<SceneObject> cupButtons;
};

/// On a cup button's "Icons": brings its children in one after another, over and over.
class CupButtonIconsScript : public Component {
public:
    bool runSequence = false;

    void StartSequence();
    void StopSequence();

private:
    void OnEnable() override;
    Routine Sequence();
    Routine FadeSequence();
    static void ActivateFade(Ref<SceneObject> icon);
};

}  // namespace palisk
