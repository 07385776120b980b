/*
 * Presents the final standings of a cup and then takes everyone back to the menu. Opening the
 * panel fills in the rows and hides them, and Sequence reveals them beat by beat. The stage guards
 * the way out: SkipSequence, called at the end of the intro or to cut it short, moves it from
 * Intro to Waiting, and only then does the continue button work. The button moves it to Leaving,
 * after which an advert may run before the fade. Closing the panel sets the stage back to Intro.
 */
#include "kart/panels/ResultsCupPanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "combat/characters/CharacterData.h"
#include "controller/adverts/Advertisements.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/database/GameData.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/tweens/GraphicTweens.h"
#include "framework/tweens/ShapeTweens.h"
#include "kart/round/DravoChallengeData.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"
#include "vehicles/track/TrackOutro.h"
#include "vehicles/track/Tracks.h"

namespace palisk {

REGISTER_CLASS(ResultsCupPanelScript, AirConsolePanelScript);

namespace {

constexpr int kRows = 4;
constexpr float kRowDelay = 0.1f;  // seconds from one row to the next
constexpr float kRowRise = 20;     // canvas units
constexpr float kBeat = 1;         // seconds between the steps of the intro

const CupData& Cup() { return *GameMode::gameModeData->cupData; }

int RowCount() {
    // Takes the smallest of three limits, so no row is filled without an entry behind it: 6 karts
    // and a ranking of 3 give 3 rows, while 6 karts and a ranking of 6 give 4.
    const std::size_t karts = DravoChallengeData::Current().progress.positions.size();
    return int(std::min({std::size_t(kRows), karts, Cup().ranking.size()}));
}

/// Empty for someone who was not in the last race.
Vehicles::Handle KartOf(const CupData::RankData& entry) {
    for (const Vehicles::Handle& kart : Vehicles::AllVehicles()) {
        if (kart->airConsoleUser->deviceID == entry.deviceID) return kart;
    }
    return {};
}

/// Null for a computer driver.
UserPtr PlayerOf(const CupData::RankData& entry) {
    // The kart is asked first because it knows whether the computer drives it. Someone without a
    // kart in the last race is looked up by device instead, and only a positive id can belong to a
    // phone.
    if (const Vehicles::Handle kart = KartOf(entry)) return kart->data->isAI ? nullptr : kart->airConsoleUser;
    return entry.deviceID > 0 ? zAirConsole::instance->GetUser(entry.deviceID) : nullptr;
}

}  // namespace

// Showing the podium sends no views: the end of its intro and the way out send their own. Once the intro is over, a
// phone that comes or goes sends them again, because the master who alone can continue may have changed.
void ResultsCupPanelScript::SetViews() {
    if (stage == Stage::Waiting) ShowWaitingViews();
}

void ResultsCupPanelScript::ShowWaitingViews() const {
    zAirConsole::instance->SetViews(panelName, "ResultsWaitingForMain");
}

void ResultsCupPanelScript::InitializeSpecific() {
    Child("Window/Background")->GetComponent<Image>()->sprite = Interface::GetSprite("Cup" + Cup().name + "Background");
    Child("Window/Cup/Icon")->GetComponent<Image>()->sprite = Interface::GetSprite("Cup" + Cup().name + "Icon");
    SetText("Window/Cup/Name", Cup().displayName);
    SetTweens();
    HandlePlayButton();
    UpdatePlayerResults();

    const Ref<SceneObject> sceneAudio = SceneObject::FindInScene("_SceneAudio");
    // With no scene audio the method ends here: the window stays visible, and neither the jingle
    // nor the winners' outro starts.
    if (!sceneAudio) return;
    sceneAudio->Child(0)->GetComponent<SoundSource>()->Stop();
    Audio::StopAllSFX();
    Audio::PlaySFX("Jingles/Win", 1, -1);
    if (Tracks::trackOutro) Tracks::trackOutro->SetState(TrackOutro::States::Winners);
    // The window's children are hidden one by one as well as the window, so that Sequence can show
    // the window first and bring each part in on its own beat.
    ShowChildren(false, "Window");
    Hide("Window");
}

void ResultsCupPanelScript::SetTweens() {
    for (int i = 0; i < kRows; ++i) {
        const Ref<SceneObject> row = Child("Window/Players")->Child(i);
        // Places are recorded only at the first opening, while the list is still shorter than the
        // row's index plus one. Later openings find four entries and reuse them.
        if (i == std::ssize(rowPlaces)) rowPlaces.push_back(UiRect::Of(row)->position);
        const Ref<ZTweenPosition> rise = row->GetComponent<ZTweenPosition>();
        // The four rows start at 0, 0.1, 0.2 and 0.3 seconds, each fading in while it rises to its
        // recorded place from 20 units below.
        row->GetComponent<ZTweenAlpha>()->startDelay = rise->startDelay = kRowDelay * i;
        rise->to = Vec3(rowPlaces[i], 0);
        rise->from = rise->to + kDown * kRowRise;
    }
}

void ResultsCupPanelScript::HandlePlayButton() {
    if (masterUser && !masterUser->nickName.empty()) {
        SetText("Window/ResultsCupContinue/PlayerName", masterUser->nickName + " can ");
    }
}

void ResultsCupPanelScript::UpdatePlayerResults() {
    // All rows go dark first, since a cup with fewer than four entries fills only the upper ones.
    ShowChildren(false, "Window/Players");
    for (int i = 0; i < RowCount(); ++i) {
        const Ref<SceneObject> row = Child("Window/Players")->Child(i);
        const CupData::RankData& entry = Cup().ranking[i];
        const Vehicles::Handle kart = KartOf(entry);
        const UserPtr player = PlayerOf(entry);
        row->SetActive(true);
        row->Require("StarIcon")->SetActive(false);
        row->Require("Position")->GetComponent<Label>()->text = std::to_string(i + 1);
        // An entry without a kart has no known character, so it falls back to None for the icon
        // and, if there is no player either, for the name.
        const std::string character = ToString(kart ? kart->data->characterType : CharacterTypes::None);
        row->Require("CharacterIcon")->GetComponent<Image>()->sprite = Interface::GetSprite("Character" + character);
        row->Require("Name")->GetComponent<Label>()->text =
            player ? player->nickName : GameData::Get<CharacterData>(character, false)->displayName;
        row->Require("Points")->GetComponent<Label>()->text = std::to_string(entry.totalPoints);

        const Ref<Image> tint = row->Require("Color")->GetComponent<Image>();
        // The tint marks a person's row; a computer driver has no user here to take a colour from.
        tint->SetEnabled(player != nullptr);
        if (player) tint->color = player->data->color;
    }
}

// Left alone, the intro takes four beats: the cup at 1 second, the rows at 2, the stars at 3 and
// the continue prompt at 4. The last row starts 0.3 seconds after the first, well before the
// stars.
Routine ResultsCupPanelScript::Sequence() {
    Audio::PlaySFX("Interface/Finish");
    Show("Window");
    Show("Window/Background");
    co_await Seconds(kBeat);
    Play("Window/Cup");
    co_await Seconds(kBeat);
    Play("Window/Players");
    co_await Seconds(kBeat);
    AwardStars();
    co_await Seconds(kBeat);
    Audio::PlaySFX("Interface/Rollover");
    Play("Window/ResultsCupContinue");
    SkipSequence();
}

void ResultsCupPanelScript::AwardStars() {
    const std::vector<CupData::RankData>& ranking = Cup().ranking;
    // Stops at the first row that is not a player or has fewer points than the top one, so it
    // relies on a ranking with the best first. Totals of 30, 30 and 24 for three players give two
    // stars; a computer driver in front means none at all.
    for (int i = 0; i < RowCount() && PlayerOf(ranking[i]) && ranking[i].totalPoints == ranking[0].totalPoints; ++i) {
        Interface::PlayZTweens(Child("Window/Players")->Child(i)->Require("StarIcon"));
        Audio::PlaySFX("Interface/Unlocked");
    }
}

void ResultsCupPanelScript::SkipSequence() {
    LogStep("SkipSequence().");
    // Only the intro leads to Waiting, so a call that comes while leaving cannot bring the
    // continue button back to life.
    if (stage == Stage::Intro) stage = Stage::Waiting;
    ShowWaitingViews();
    EndSequence();
}

void ResultsCupPanelScript::AirConsoleInput() {
    if (MasterReleased("submit")) OnButton("ContinueButton");
}

void ResultsCupPanelScript::OnButton(const std::string& aButtonName) {
    MasterPanelScript::OnButton(aButtonName);
    // Not during the intro: a double tap on the last race's continue would skip the podium.
    if (aButtonName != "ContinueButton" || stage != Stage::Waiting) return;
    // Set before anything else, so that a second press during the advert or the fade fails the
    // check above.
    stage = Stage::Leaving;
    Audio::StopAllMusic();
    Audio::PlaySFX("Interface/Select");
    zAirConsole::instance->SetViews("Loader");
    if (Game::helpers.adLocation == GameHelpersData::Locations::AfterResults) {
        Run(ShowAd());
    } else {
        Continue();
    }
}

Routine ResultsCupPanelScript::ShowAd() {
    Advertisements::ShowMidRoll();
    while (Advertisements::IsRunningAdvert()) co_await NextFrame();
    // Continue waits until the advert has ended, so the fade and the change of scene do not run
    // underneath it.
    Continue();
}

void ResultsCupPanelScript::Continue() {
    // The callback captures nothing and works through static calls alone, so it does not depend on
    // this panel while the fade runs.
    Interface::Fade("FadeToBlack", [] {
        Interface::SetPanelActive("ResultsCupPanel", false);
        GameMode::Quit(GameModeScenes::Menu);
    });
}

}  // namespace palisk
