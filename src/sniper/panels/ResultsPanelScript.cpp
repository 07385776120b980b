/*
 * Plays the debriefing of a mission as a timed sequence and then leads the players onward. On
 * opening, it pairs each real player's record with a row and starts a display copy of their cash
 * at the subtotal. The medal and goal steps add to that copy and redraw it, so the rows must be
 * filled before any step runs. The sequence ends by calling SkipSequence itself. A button then
 * picks the way out, through an optional advert and a fade, except for quitting, which goes at
 * once.
 */
#include "sniper/panels/ResultsPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "controller/adverts/Advertisements.h"
#include "controller/title/Vantor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/extensions/ColorExtensions.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/localization/ZLocalization.h"
#include "framework/tweens/GraphicTweens.h"
#include "framework/tweens/ShapeTweens.h"
#include "panels/PanelParts.h"
#include "sniper/mission/PaliskChallengeData.h"
#include "sniper/panels/MissionTime.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

REGISTER_CLASS(ResultsPanelScript, AirConsolePanelScript);

namespace {

constexpr float kRowStagger = 0.1f;  // seconds
constexpr Color kGoalMissed{0.5f, 0.5f, 0.5f};

/// A figure that a medal can be won for, in the order in which the medals are given.
struct Column {
    // Names the child of a row that holds the figure and, with "Medal" before it, the child of
    // Medals to light: "Kills" goes with "MedalKills".
    std::string_view name;
    // This and the colour are pointers to members, so that one loop can test and paint every
    // column.
    bool UserResultsData::*hasMedal;
    Color GamePaletteData::*color;
};
constexpr Column kColumns[] = {
    {"HeadShots", &UserResultsData::hasMostHeadShots, &GamePaletteData::headShots},
    {"KillStreaks", &UserResultsData::hasHighestKillStreak, &GamePaletteData::killStreaks},
    {"Kills", &UserResultsData::hasMostKills, &GamePaletteData::kills},
    {"SubTotal", &UserResultsData::hasHighestSubTotal, &GamePaletteData::subTotal},
};

void Write(Ref<SceneObject> row, const std::string& part, std::string text) {
    row->Require(part + "/Text")->GetComponent<Label>()->text = std::move(text);
}

/// The figure and its icon, if it has one.
void Paint(Ref<SceneObject> row, std::string_view part, Color color) {
    for (const Ref<Graphic>& graphic : row->Require(part)->GetComponentsInChildren<Graphic>(Search::All)) {
        graphic->color = color;
    }
}

/// 0 for a player who has left their post.
int LocationOf(const UserResultsData& record) {
    // The record is matched by address, not by content, so two players with equal figures are
    // still told apart.
    for (const Ref<SniperScript>& post : Snipers::Ensure().allSnipers) {
        if (post->airConsoleUser && post->airConsoleUser->resultsData.get() == &record) return post->location;
    }
    return 0;
}

}  // namespace

void ResultsPanelScript::InitializeSpecific() {
    DebriefingPanelScript::InitializeSpecific();
    challengeData = Challenges::GetCurrentDataAs<PaliskChallengeData>();
    // Has to come before the steps below: they walk the rows that it fills, and the payment of 0
    // prints the totals that it sets.
    UpdatePlayerResults();
    SetTweens();
    AssignCashToAllPlayers(0);
    ResetMedalStuff();
}

void ResultsPanelScript::ShutDownSpecific() {
    challengeData.reset();
    rows.clear();
}

void ResultsPanelScript::UpdatePlayerResults() {
    const Ref<SceneObject> players = Child("Players");
    rows.clear();
    const auto& records = challengeData->results.userResults;
    // Record i belongs to child i. The size is tested first, so a short list is not read past its
    // end: with two records, the rows from the third on are just switched off.
    for (int i = 0; i < PaliskData::kLocationCount; ++i) {
        const bool real =
            i < std::ssize(records) && records[i]->airConsoleUser && records[i]->airConsoleUser->isRealUser;
        players->Child(i)->SetActive(real);  // a placeholder's row is left empty where it stands
        if (real) rows.push_back({records[i], players->Child(i)});
    }

    for (const auto& [record, row] : rows) {
        const Ref<SceneObject> medals = row->Require("Medals"), position = row->Require("Position");
        // Puts out whatever an earlier showing left on, both the group and each medal in it.
        // BonusSequence turns on those that are won.
        medals->SetActive(false);
        for (const Ref<SceneObject>& medal : medals->Children()) medal->SetActive(false);
        position->GetComponent<Image>()->sprite = PlayerPanelScript::GetPlayerBackgroundSprite(LocationOf(*record));
        position->Child(0)->SetActive(false);
        Write(row, "Name", record->airConsoleUser->nickName);
        Write(row, "HeadShots", fmt::format("x{}", record->headShots));
        Write(row, "KillStreaks", fmt::format("x{}", record->highestKillStreak));
        Write(row, "Kills", fmt::format("x{}", record->kills));
        Write(row, "SubTotal", TextUtils::FormatMoney(record->subTotal));
        // Only this copy is counted up on screen. It starts from the subtotal at each opening, so
        // a second showing does not add the rewards twice.
        record->fakeSubTotal = record->subTotal;
    }
}

void ResultsPanelScript::SetTweens() const {
    for (const Row& row : rows) {
        // The delay follows the place among the siblings, not the index in rows. The row at place
        // 2 starts after 0.2 seconds even when a placeholder before it makes it the second real
        // player.
        row.object->GetComponent<ZTweenAlpha>()->startDelay = float(row.object->SiblingIndex()) * kRowStagger;
        if (const auto slide = row.object->GetComponent<ZTweenPosition>()) slide->DestroyComponent();
    }
}

void ResultsPanelScript::ResetMedalStuff() const {
    for (const Row& row : rows) {
        for (const Column& column : kColumns) Paint(row.object, column.name, Game::palette.defaultGrey);
    }
}

void ResultsPanelScript::AssignCashToAllPlayers(int anAmount) const {
    // The amount is added while the text is being made, so a call with 0 only redraws. With 300,
    // totals of 1200 and 500 become 1500 and 800.
    for (const auto& [record, row] : rows) Write(row, "Cash", TextUtils::FormatMoney(record->fakeSubTotal += anAmount));
}

void ResultsPanelScript::AssignCashToPlayer(UserResultsData& anResultsData, int anAmount) const {
    // Only this player's copy changes; the payment of 0 that follows redraws the rows with it.
    anResultsData.fakeSubTotal += anAmount;
    AssignCashToAllPlayers(0);
}

Routine ResultsPanelScript::Sequence() {
    co_await RevealFrame();
    co_await Seconds(1);
    Play("Players");
    co_await Seconds(1);
    co_await BonusSequence();
    co_await Seconds(2);
    co_await MissionSequence();
    co_await Seconds(1);
    if (challengeData->hasUnlockData) {
        co_await UnlocksSequence();
    }
    co_await Seconds(1);
    // Running to the end takes the same path as a skip, so whatever the base class does there
    // happens in both cases.
    SkipSequence();
}

// Hands out the medals one player at a time, each player's in column order, with half a second
// after each. A player with two medals gets the bonus twice.
Routine ResultsPanelScript::BonusSequence() {
    for (const Row& row : rows) {
        for (const Column& column : kColumns) {
            if (!(*row.record.*column.hasMedal)) continue;
            const Ref<SceneObject> medals = row.object->Require("Medals");
            medals->SetActive(true);
            AssignCashToPlayer(*row.record, Vantor::Ensure().gameData->medalBonus);
            Interface::PlayZTweens(medals->Require(fmt::format("Medal{}", column.name)));
            Paint(row.object, column.name, Game::palette.*column.color);
            Audio::PlaySFX("Interface/CashTotal");
            co_await Seconds(0.5f);
        }
    }
    co_await NextFrame();
}

Routine ResultsPanelScript::MissionSequence() {
    const PaliskChallengeData& mission = *challengeData;
    // The goals are hidden before their parent is shown, so none appears early; ShowGoal brings
    // each in when its turn comes.
    ShowChildren(false, "Mission");
    Show("Mission");

    ShowGoal("Completion", mission.HasCompleted(), mission.awards.money, ColorExtensions::RGB(148, 248, 200));
    co_await Seconds(1);

    SetText("Mission/Prestige/Target/Text",
            ZLocalization::Get("PrestigeTargetText") + " " + FormatMissionTime(mission.prestigeTime));
    SetText("Mission/Prestige/Current/Text", FormatMissionTime(mission.progress.time));
    ShowGoal("Prestige", mission.HasPrestige(), mission.awards.prestigeMoney, ColorExtensions::RGB(255, 228, 95));
    co_await Seconds(1);

    SetText("Mission/Intel/SpacerLarge/Text",
            fmt::format("{} {}", ZLocalization::Get("IntelCollectText"), PaliskChallengeData::kIntelGoal));
    SetText("Mission/Intel/Current/Text", std::to_string(mission.progress.intel));
    ShowGoal("Intel", mission.HasIntel(), mission.awards.intelMoney, ColorExtensions::RGB(219, 219, 219));
    co_await Seconds(1);
}

// An unmet goal is shown too, with its reward in grey and its icon unfilled, but it adds nothing
// to the cash. A met one adds its reward to every row, not to a single player's.
void ResultsPanelScript::ShowGoal(const std::string& goal, bool met, int reward, Color color) const {
    const Ref<SceneObject> row = Child("Mission/" + goal);
    Write(row, "Reward", TextUtils::FormatMoney(reward));
    row->Require("Icon/Fill")->SetActive(met);
    for (const char* part : {"Name", "Reward"}) Paint(row, part, met ? color : kGoalMissed);
    if (met) {
        AssignCashToAllPlayers(reward);
        Audio::PlaySFX("Interface/CashBig");
    }
    Audio::PlaySFX("Interface/Drop");
    Interface::PlayZTweens(row);
}

// Holds up the rest of Sequence, frame by frame, until UnlocksPanel has been switched off or no
// longer exists.
Routine ResultsPanelScript::UnlocksSequence() {
    LogStep("UnlockSequence started.");
    Interface::SetPanelActive("UnlocksPanel", true);
    const Ref<SceneObject> unlocks = Interface::Get("UnlocksPanel");
    while (unlocks && unlocks->IsActiveSelf()) co_await NextFrame();
}

void ResultsPanelScript::SkipSequence() {
    Audio::PlaySFX("Interface/CashTotal");
    DebriefingPanelScript::SkipSequence();
}

void ResultsPanelScript::OnButton(const std::string& aButtonName) {
    PanelScript::OnButton(aButtonName);
    const bool retry = aButtonName == "RetryButton", quit = aButtonName == "QuitButton";
    if (aButtonName == "SubmitButton") Audio::PlaySFX("Interface/Select");
    if (aButtonName == "BrandingButton") PressOptionButton(aButtonName);
    // Leave is asked only for the three buttons that lead away, because the test stops at its
    // first true part. When it refuses, nothing below runs.
    if (!(retry || quit || aButtonName == "ContinueButton") || !Leave()) return;

    Audio::MuteSFX3D(true);
    Audio::PlaySFX("Interface/Select");
    if (quit) {
        GameMode::Quit(GameModeScenes::Menu);
        Interface::Dismiss("ResultsPanel");
        return;
    }
    // Set before the advert or the fade starts, since RouteThroughButtonState reads it, perhaps
    // many frames later.
    buttonState = retry ? ButtonStates::Retry : ButtonStates::Continue;
    if (retry) Audio::PlaySFX("Interface/StartGame");
    OverrideSetViews();
    if (Game::helpers.adLocation == GameHelpersData::Locations::AfterResults) {
        Run(ShowAd());
    } else {
        RouteThroughButtonState();
    }
}

// The way out waits for the advert to end, so the scene does not change while it runs.
Routine ResultsPanelScript::ShowAd() {
    Advertisements::ShowMidRoll();
    while (Advertisements::IsRunningAdvert()) co_await NextFrame();
    RouteThroughButtonState();
}

void ResultsPanelScript::RouteThroughButtonState() const {
    // The choice is copied into the callback, which then needs nothing from the panel that it
    // switches off first.
    Interface::Fade("FadeToBlack", [way = buttonState] {
        Interface::SetPanelActive("ResultsPanel", false);
        if (way == ButtonStates::Retry) {
            GameMode::Retry(GameMode::gameModeData->scene);
        } else {
            GameMode::Continue(GameModeScenes::Menu);
        }
    });
}

}  // namespace palisk
