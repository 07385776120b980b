/*
 * Shows the missions as a sliding row of cards, one of them selected. Select changes
 * currentChildIndex, UpdateButtonStats restyles the cards to match, and OnFrame glides the row
 * until that card is in the middle. What is unlocked is merged from the progress of all connected
 * players, and is rebuilt when a phone comes, goes, changes its profile or finishes loading. Phone
 * input counts only once SkipSequence has ended the reveal. Picking an unlocked mission stores it
 * in the game mode data before the next panel opens.
 */
#include "sniper/panels/MissionsPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "engine/assets/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "framework/debug/Debug.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/localization/ZLocalization.h"
#include "framework/tweens/GraphicTweens.h"
#include "framework/tweens/ShapeTweens.h"
#include "panels/PanelParts.h"
#include "sniper/mission/PaliskChallengeBattleData.h"
#include "sniper/panels/MissionTime.h"

namespace palisk {

REGISTER_CLASS(MissionsPanelScript, AirConsolePanelScript);

namespace {

constexpr float missionButtonSourcePosition = -480;  // of the row, with the first mission in the middle
constexpr float missionButtonOffset = 1066;          // from one card to the next
constexpr float kGlide = 0.3f;                       // share of the remaining way, each frame
constexpr float kIdleScale = 0.75f;
constexpr Color kIdleShade{0, 0, 0, 0.5f};
constexpr float kBelowBar = -30;
constexpr const char* kMusic = "ShopTheme";

// Cards are named from 1, so index 0 gives "MissionButtons/MissionButton_1".
std::string ButtonPath(int index) { return fmt::format("MissionButtons/MissionButton_{}", index + 1); }

}  // namespace

void MissionsPanelScript::InitializeSpecific() {
    // If the theme is already playing, it runs on without a restart.
    if (!Audio::IsMusicPlaying(kMusic)) {
        Audio::StopAllMusic();
        Audio::PlayMusic(kMusic);
    }
    // The row starts at the first mission; when another one is selected, OnFrame glides on from
    // here.
    UiRect::Of(Child("MissionButtons"))->position.x = missionButtonSourcePosition;
    if (NeedsRoomForBar()) MakeRoomForBar();
    if (Application::isEditor) Play("BackButton");
    Play("Header");
    Play("HeaderSub");
    UpdateMissionNumbers();
    // Subscribing comes before the first drawing, so progress that is still loading redraws the
    // cards when it arrives.
    for (const UserPtr& user : zAirConsole::instance->connectedUsers) AwaitProgressOf(user);
    UpdateUnlockData(false);
    allowInput = false;
}

void MissionsPanelScript::UpdateMissionNumbers() const {
    for (int i = 0; i < Child("MissionButtons")->ChildCount(); ++i) {
        SetText(ButtonPath(i) + "/Number", fmt::format("{} {}", ZLocalization::Get("MissionText"), i + 1));
    }
}

void MissionsPanelScript::MakeRoomForBar() {
    // OnFrame uses this as the height the row glides to, so the row itself is not moved here.
    missionButtonYOffset = kBelowBar;
    UiRect::Of(Child("LeftButton"))->position = {128, kBelowBar};
    UiRect::Of(Child("RightButton"))->position = {-128, kBelowBar};
    const Ref<ZTweenPosition> slide = Child("Locked")->GetComponent<ZTweenPosition>();
    slide->from = {0, -240, 0};
    slide->to = {0, -220, 0};
}

void MissionsPanelScript::ShutDownSpecific() {
    // The handlers capture this panel, so they have to be removed before it goes. Emptying the
    // list lets AwaitProgressOf subscribe the same users again later.
    for (const UserPtr& user : std::exchange(awaited, {})) user->OnDataLoaded.RemoveAll(this);
}

void MissionsPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    HandlePlayButton();
    allowInput = true;
    EndSequence();
}

void MissionsPanelScript::HandlePlayButton() {
    if (ShowWaitingForMaster(Object(), masterUser.get())) LogStep("HandlePlayButton()");
}

void MissionsPanelScript::OnFrame() {
    CarouselPanelScript::OnFrame();
    Vec2& position = UiRect::Of(Child("MissionButtons"))->position;
    // Each card further on moves the row left by one offset: index 2 gives -480 - 2 x 1066 =
    // -2612.
    const Vec2 goal{missionButtonSourcePosition - missionButtonOffset * float(currentChildIndex), missionButtonYOffset};
    // The glide slows as it nears the goal: from 1066 away, 746.2 remain after one frame and about
    // 522.3 after two.
    position = Lerp(position, goal, kGlide);
}

// Progress

std::vector<MissionsPanelScript::ChallengeProgress> MissionsPanelScript::GetAllUnlockedChallenges() {
    // Starting from the template keeps its order and its missions, even those for which no player
    // has an entry.
    std::vector<ChallengeProgress> merged = zAirConsoleUserProgressData::FromTemplate()->challenges;
    for (const UserPtr& user : zAirConsole::instance->connectedUsers) {
        for (ChallengeProgress& entry : merged) {
            const ChallengeProgress* own = user->data->GetChallengeProgress(entry.name);
            if (!own) continue;
            // The exchange returns the old value, so only the first connected player who has the
            // mission is named. One that the template already unlocks gets no name here.
            if (own->unlocked && !std::exchange(entry.unlocked, true)) entry.unlockedFrom = user->nickName;
            entry.completed |= own->completed;
            entry.prestige |= own->prestige;
            entry.intel |= own->intel;
        }
    }
    return merged;
}

void MissionsPanelScript::UpdateUnlockData(bool aFade) {
    unlockedChallenges = Game::helpers.airConsoleEnabled ? GetAllUnlockedChallenges()
                                                         : zAirConsoleUserProgressData::FromTemplate()->challenges;
    // Entry i is drawn on the card of index i, so the row needs a card for every entry.
    for (int i = 0; i < std::ssize(unlockedChallenges); ++i) DrawButton(i);
    UpdateButtonStats();
    if (aFade) Interface::Fade("FadeFromWhite");
}

void MissionsPanelScript::DrawButton(int index) const {
    const ChallengeProgress& progress = unlockedChallenges[index];
    const std::string button = ButtonPath(index), status = button + "/Status/";
    Child(button + "/Press")->GetComponent<Button>()->interactable = progress.unlocked;
    Child(button + "/Picture")->GetComponent<Image>()->sprite =
        Interface::GetSprite("MissionPhotos/" + progress.name + "Photo");
    Show(button + "/Lock", !progress.unlocked);
    Show(button + "/NewTag", progress.isNew);

    // A mission without battle data has no goals to show, so its status is hidden and the rest is
    // skipped.
    const auto mission = Resources::Find<PaliskChallengeBattleData>(progress.name);
    Show(button + "/Status", mission != nullptr);
    if (!mission) return;
    const auto drawGoal = [&](const std::string& goal, bool met, std::string target, int reward) {
        Show(status + goal + "/Icon/Fill", met);
        SetText(status + goal + "/Target/TextValue", std::move(target));
        SetText(status + goal + "/Reward/Text", TextUtils::FormatMoney(reward));
    };
    drawGoal("Completion", progress.completed,
             ZLocalization::Get("MissionThreat" + ToString(mission->threatLevel) + "Text"), mission->awards.money);
    drawGoal("Prestige", progress.prestige, FormatMissionTime(mission->prestigeTime), mission->awards.prestigeMoney);
    drawGoal("Intel", progress.intel, std::to_string(PaliskChallengeData::kIntelGoal), mission->awards.intelMoney);
}

void MissionsPanelScript::UpdateButtonStats() const {
    SetText("Locked", unlockedChallenges[currentChildIndex].unlocked ? "" : ZLocalization::Get("MissionLockedText"));
    AnimationMissionName();
    AnimationMissionButton();
}

void MissionsPanelScript::AnimationMissionButton() const {
    // Every card first goes back to the idle look, and then the selected one alone plays its
    // animation. The tweens are switched off before scale and colour are set, since a running one
    // would overwrite them.
    for (const Ref<SceneObject>& button : Child("MissionButtons")->Children()) {
        button->GetComponent<ZTweenScale>()->SetEnabled(false);
        button->SetLocalScale(kOne * kIdleScale);
        const Ref<SceneObject> overlay = button->Require("Overlay");
        overlay->GetComponent<ZTweenAlpha>()->SetEnabled(false);
        overlay->GetComponent<Image>()->color = kIdleShade;
    }
    Play(ButtonPath(currentChildIndex));
}

// Choosing

Ref<SceneObject> MissionsPanelScript::SelectedButton() const { return Child(ButtonPath(currentChildIndex)); }

void MissionsPanelScript::Select(int index) {
    const int count = int(unlockedChallenges.size());
    // Adding the count makes a step to the left of the first card wrap round: with 5 missions, -1
    // gives 4 and 5 gives 0. The list must not be empty.
    currentChildIndex = (index + count) % count;
    UpdateButtonStats();
    Audio::PlaySFX("Interface/Rollover");
}

void MissionsPanelScript::NextIndex(bool aStopAtEnd) {
    // At the end the same index is selected again, so the card still replays its animation and the
    // sound is heard.
    const bool stays = aStopAtEnd && currentChildIndex + 1 == std::ssize(unlockedChallenges);
    Select(stays ? currentChildIndex : currentChildIndex + 1);
}

void MissionsPanelScript::PreviousIndex() { Select(currentChildIndex - 1); }

void MissionsPanelScript::Press(const std::string& aButtonName) {
    if (aButtonName == "LeftButton" || aButtonName == "RightButton") {
        aButtonName == "LeftButton" ? PreviousIndex() : NextIndex(false);
        Audio::PlaySFX("Interface/Select");
    } else {
        // Any other button picks the selected mission; its name is not used to find a card.
        PickMission();
    }
}

void MissionsPanelScript::PickMission() {
    const ChallengeProgress& mission = unlockedChallenges[currentChildIndex];
    // A master is required only with AirConsole; without it the mission can be picked directly.
    if (Game::helpers.airConsoleEnabled && !masterUser) {
        Debug::LogError("[MissionsPanelScript] OnButton(). There is no master phone to pick a mission.");
    } else if (!mission.unlocked) {
        Debug::LogError("[MissionsPanelScript] OnButton(). {} is locked.", mission.name);
    } else {
        GameMode::gameModeData->SetChallenge(mission.name);
        Audio::PlaySFX("Interface/Select");
        Interface::Fade("FadeFromWhite");
        Interface::Cars();
    }
}

// The phones

void MissionsPanelScript::SetViews() { zAirConsole::instance->SetViews(panelName, "WaitingForMain"); }

void MissionsPanelScript::AirConsoleInput() {
    // Input that arrives during the reveal is dropped, not kept for later.
    if (allowInput) CarouselPanelScript::AirConsoleInput();
}

void MissionsPanelScript::AwaitProgressOf(const UserPtr& user) {
    // A user who reconnects may be in the list already; a second handler would redraw everything
    // twice per load.
    if (!user || std::ranges::count(awaited, user) > 0) return;
    awaited.push_back(user);
    user->OnDataLoaded.Add(this, [this](bool fade, bool) { UpdateUnlockData(fade); });
}

void MissionsPanelScript::OnConnect(int deviceID) {
    MasterPanelScript::OnConnect(deviceID);
    AwaitProgressOf(zAirConsole::instance->GetUser(deviceID));
    UpdateUnlockData(false);  // a returning player brings their progress along, and loads nothing
}

void MissionsPanelScript::OnDisconnect(int deviceID) {
    MasterPanelScript::OnDisconnect(deviceID);
    // A mission that only the leaving player had unlocked is locked again once they are off the
    // connected list.
    UpdateUnlockData(true);
}

void MissionsPanelScript::OnDeviceProfileChanged(int deviceID) {
    MasterPanelScript::OnDeviceProfileChanged(deviceID);
    UpdateUnlockData(false);
}

}  // namespace palisk
