/*
 * Shows how a race ended and leads on from there. On opening, a cup first gets its points
 * credited, and then the rows, unlocks and headings are written from the round's results and the
 * updated ranking. SetViews gives each phone its own outcome until a button has been chosen, and
 * the loading view after that. That one choice leads to the menu, to the cup's next race or to the
 * podium.
 */
#include "kart/panels/ResultsRacePanelScript.h"

#include "camera_audio/audio/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "framework/flow/GameMode.h"
#include "framework/interface/Interface.h"
#include "framework/localization/ZLocalization.h"
#include "framework/text/TextUtils.h"
#include "kart/round/DravoChallengeData.h"
#include "kart/round/Lineup.h"
#include "vehicles/Vehicles.h"
#include "vehicles/data/VehiclesData.h"

namespace palisk {

REGISTER_CLASS(ResultsRacePanelScript, AirConsolePanelScript);

namespace {

using Result = DravoChallengeResultsData::UserResultsData;

const std::vector<std::shared_ptr<Result>>& Results() { return DravoChallengeData::Current().results.userResults; }

void CreditPlaces(CupData& cup) {
    for (const std::shared_ptr<Result>& result : Results()) {
        // A forfeit earns nothing, and a driver who has only forfeited gets no entry in the
        // ranking.
        if (result->forfeit) continue;
        // The entry has to exist before UpdateRank is called for that device, so a driver's first
        // counted race adds it.
        if (!cup.GetRankData(result->deviceID)) cup.ranking.push_back({result->name, result->deviceID});
        cup.UpdateRank(result->deviceID, result->position);
    }
}

/// A car that only the computer drives is in the catalogue alone.
std::string CarName(const std::string& car) {
    // The driveable data is asked for only after HasData has confirmed it; otherwise the name
    // comes from the general entry.
    return Vehicles::HasData<VehicleData>(car) ? Vehicles::GetData<VehicleData>(car)->displayName
                                               : Vehicles::GetData<VehicleGeneral>(car)->displayName;
}

void LeaveWith(std::function<void()> load) {
    Audio::StopAllMusic();
    zAirConsole::instance->SetViews("Loader");
    Interface::Fade("FadeToBlack", std::move(load));
}

void QuitToGarage() { GameMode::Quit(GameModeScenes::Menu); }

void LoadNextRace() {
    // The next challenge is selected first, because the scene read in the following line has to be
    // that of the new race.
    GameMode::gameModeData->NextChallenge();
    GameMode::Continue(GameMode::gameModeData->scene);
}

}  // namespace

void ResultsRacePanelScript::SetViews() {
    zAirConsole& phones = *zAirConsole::instance;
    // Covers phones that connect after the choice as well: they get the loading view, not a result
    // that is about to disappear.
    if (chosen) return phones.SetViews("Loader");
    for (const UserPtr& user : phones.connectedUsers) {
        if (user->CheckPlayerLimit()) continue;
        const auto own = std::ranges::find(Results(), user, &Result::airConsoleUser);
        // Someone who is connected but did not race gets an empty reward text and the failed view.
        const bool raced = own != Results().end();
        const std::string reward = raced ? " Your reward was " + TextUtils::FormatMoney((*own)->totalMoney) : "";
        phones.Message(user->deviceID, {"updateRewardMoney", reward});
        phones.SetView(user->deviceID, raced && (*own)->hasWon ? "ResultsFinished" : "ResultsFailed");
    }
}

void ResultsRacePanelScript::InitializeSpecific() {
    GameModeData& mode = *GameMode::gameModeData;
    // Must come before the rows, which read both the points of this round and the new totals from
    // the ranking.
    if (mode.IsCup()) CreditPlaces(*mode.cupData);
    SetText("Header/Text", ZLocalization::Get(DravoChallengeData::Current().name + "HeaderText"));
    SetText("HeaderSub", mode.IsCup() ? mode.GetCupStatus() : "");
    Show("Columns/Points", mode.IsCup());

    ShowChildren(false, "Rows");
    // Results are matched to rows by index, so "Rows" needs at least as many children as there are
    // results.
    for (int i = 0; i < std::ssize(Results()); ++i) ShowRow(Child("Rows")->Child(i), *Results()[i]);
    ShowUnlocks();
    Hide("WaitingForPlayers");  // until there is a master to name
    HandlePlayButton();
    Audio::PlaySFX("Interface/PopUp");
}

void ResultsRacePanelScript::ShowRow(Ref<SceneObject> row, const Result& result) const {
    const auto write = [&](std::string_view cell, std::string text) {
        row->Require(cell)->GetComponent<Label>()->text = std::move(text);
    };
    row->SetActive(true);
    row->Require("Color")->SetActive(!result.isAI);
    // The colour is read even for a computer driver, whose tile is hidden, so every result needs
    // an `airConsoleUser`.
    row->Require("Color")->GetComponent<Image>()->color = Lineup::ColorOf(*result.airConsoleUser);
    write("Position", std::to_string(result.position));
    write("Name", result.name);
    write("Car", CarName(result.modelName));
    write("Time", InterfaceHelper::FormatTimeFromSeconds(result.time));
    write("TakeDowns", std::to_string(result.takeDowns));
    write("Money", result.isAI ? "" : TextUtils::FormatMoney(result.totalMoney));

    const CupData::RankData* rank = GameMode::gameModeData->GetRankData(result.deviceID);
    // The round's points are the last entry in the list, which therefore must not be empty for a
    // ranked driver. Without a rank, as outside a cup, both point cells stay blank.
    const int won = rank ? rank->pointsPerRound.back() : 0;
    // A gain of 8 reads "+8", and a gain of 0 leaves the cell blank.
    write("Won", won > 0 ? fmt::format("+{}", won) : "");
    write("Points", rank ? std::to_string(rank->totalPoints) : "");
}

void ResultsRacePanelScript::ShowUnlocks() const {
    ShowChildren(false, "Unlocks");
    int line = 0;
    for (const DravoChallengeData::UnlockData& unlock : DravoChallengeData::Current().GetUnlockData()) {
        const bool isCar = unlock.type == DravoChallengeData::UnlockData::Types::Vehicle;
        const std::string prize = isCar ? CarName(unlock.value) : ZLocalization::Get(unlock.value + "HeaderText");
        // Each unlock takes the next free line from the top, so "Unlocks" needs a child for each
        // one.
        const Ref<SceneObject> notice = Child("Unlocks")->Child(line++);
        notice->Require("Text")->GetComponent<Label>()->text =
            fmt::format("{} {} {}", unlock.nickName, ZLocalization::Get("HasUnlockedText"), prize);
        notice->SetActive(true);
    }
}

void ResultsRacePanelScript::AirConsoleInput() {
    if (MasterChoice() == "continue") OnButton("ContinueButton");
}

void ResultsRacePanelScript::OnButton(const std::string& aButtonName) {
    MasterPanelScript::OnButton(aButtonName);
    const bool continues = aButtonName == "ContinueButton";
    // The name is checked before the exchange, so an unrelated button does not use up the choice.
    // The first valid press finds false and leaves true behind; any later one finds true and
    // returns.
    if ((!continues && aButtonName != "QuitButton") || std::exchange(chosen, true)) return;
    Audio::PlaySFX(continues ? "Interface/Select" : "Interface/Back");

    const GameModeData& mode = *GameMode::gameModeData;
    // Quitting goes to the menu in every mode, and so does continuing outside a cup, as no further
    // race follows there.
    if (!continues || !mode.IsCup()) {
        LeaveWith(QuitToGarage);
    } else if (!mode.IsCupDone()) {
        LeaveWith(LoadNextRace);
    } else {
        // The panels are swapped without a fade or a scene load, because the podium still reads
        // this round's positions and karts.
        Interface::SetPanelActive("ResultsPanel", false);
        Interface::SetPanelActive("ResultsCupPanel", true);
    }
}

}  // namespace palisk
