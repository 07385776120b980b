/*
 * Drives the moves between menu and play. QuickStart creates the mode record that the transitions
 * act on, so it has to run first. A transition drops the current bundle, tidies up what it leaves,
 * and then tells the record what to load and why.
 */
#include "framework/flow/GameMode.h"

#include "controller/players/zAirConsole.h"
#include "controller/profile/User.h"
#include "framework/flow/AssetBundles.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"

namespace palisk {
namespace {

void LeaveMenu() {
    AssetBundles::Unload();
    if (zAirConsole::instance) zAirConsole::instance->AssignPlayerNumbers();
}

void LeavePlay() {
    AssetBundles::Unload();
    Interface::ClearPlayerPanels();
}

}  // namespace

REGISTER_MANAGER(GameMode);

GameModeData& GameMode::Mode() {
    if (!gameModeData) throw std::logic_error("The scene flow has not started");
    return *gameModeData;
}

void GameMode::Start() {
    Initialize();
    QuickStart();
}

void GameMode::QuickStart() {
    const GameHelpersData& helpers = Game::helpers;
    const GameModeTypes type = helpers.quickStartType;
    gameModeData = std::make_shared<GameModeData>(
        type, type == GameModeTypes::None ? LoadGameModes::Start : LoadGameModes::QuickStart);
    if (type == GameModeTypes::Multiple) {
        Mode().SetCup(helpers.quickStartMultipleAsset);
    } else if (type == GameModeTypes::Single) {
        // A cup without a name: IsCup() is false, so Next keeps the same challenge, while
        // UpdateRank and GetRankData meet an empty ranking.
        Mode().cupData = std::make_shared<CupData>();
        Mode().SetChallenge(helpers.quickStartSingleAsset);
    }
    // Also where a quick start that names nothing ends up.
    if (!Mode().challengeData) Mode().SetChallenge(kMenuChallenge);
    Mode().LoadScene();
}

std::string GameMode::GetChallenge(GameModeScenes target) {
    if (target == GameModeScenes::Loading) return "Loading";
    if (target != GameModeScenes::Menu) return User::progress->challenge;
    // This also changes the record's scene, which is then returned. It happens while the
    // Destination is built, before the body of the transition runs.
    Mode().SetChallenge(kMenuChallenge);
    return Mode().scene;
}

void GameMode::Menu(const Destination& to) {
    LeaveMenu();
    Mode().LoadScene(to.scene, LoadGameModes::Menu);
}

void GameMode::Game(const Destination& to) {
    LeaveMenu();
    Mode().LoadScene(to.scene, LoadGameModes::Game);
}

void GameMode::Retry() {
    LeavePlay();
    // Comes before the load because it puts the challenge's own scene back into the record, which
    // the next line reads.
    Mode().ResetChallenge();
    Mode().LoadScene(Mode().scene, LoadGameModes::Retry);
}

void GameMode::Retry(const Destination& to) {
    LeavePlay();
    Mode().ResetChallenge();
    Mode().LoadScene(to.scene, LoadGameModes::Retry);
}

void GameMode::Continue(const Destination& to) {
    LeavePlay();
    Mode().LoadScene(to.scene, LoadGameModes::Continue);
}

void GameMode::Quit(const Destination&) {
    LeavePlay();
    Mode().LoadScene(Mode().scene, LoadGameModes::Quit);
}

void GameMode::Next(const Destination&) {
    LeavePlay();
    // Initialize reads this mode and takes the cup's following race; no scene load is involved.
    Mode().loadGameMode = LoadGameModes::Next;
    Mode().Initialize();
}

}  // namespace palisk
