#pragma once

#include "panels/front/CarouselPanelScript.h"

namespace palisk {

/// The mission carousel, which the master turns. It shows the progress of all connected players together: a mission is
/// open when any of them has opened it. The selection is kept between showings.
class MissionsPanelScript : public CarouselPanelScript {
public:
    using ChallengeProgress = zAirConsoleUserProgressData::ChallengeProgress;

    int currentChildIndex = 0;
    std::vector<ChallengeProgress> unlockedChallenges;  // one for each mission of the title, in its order
    bool allowInput = false;

    void NextIndex(bool aStopAtEnd) override;
    void PreviousIndex() override;
    /// Merges the players' progress anew and redraws the cards.
    void UpdateUnlockData(bool aFade);
    static std::vector<ChallengeProgress> GetAllUnlockedChallenges();

    void HandlePlayButton() override;
    void SkipSequence() override;

private:
    void InitializeSpecific() override;
    void ShutDownSpecific() override;
    void OnFrame() override;

    void SetViews() override;
    void AirConsoleInput() override;
    void OnConnect(int deviceID) override;
    void OnDisconnect(int deviceID) override;
    void OnDeviceProfileChanged(int deviceID) override;
    void AwaitProgressOf(const UserPtr& user);

    void MakeRoomForBar();
    void DrawButton(int index) const;
    void UpdateMissionNumbers() const;
    void UpdateButtonStats() const;
    void AnimationMissionName() const { Play("Locked"); }
    void AnimationMissionButton() const;
    Ref<SceneObject> SelectedButton() const override;
    void Select(int index);
    /// Any name but those of the arrow buttons picks the mission in the middle.
    void Press(const std::string& aButtonName) override;
    void PickMission();

    std::vector<UserPtr> awaited;  // whose stored progress redraws the cards when it arrives
    float missionButtonYOffset = 0;
};

}  // namespace palisk
