#pragma once

#include "framework/flow/GameModeData.h"
#include "framework/managers/Manager.h"

namespace palisk {

/// The scene flow: the first load, and the transitions between menu and play.
///
///     GameMode::gameModeData->SetChallenge("Mission2");
///     GameMode::Game(GameMode::gameModeData->scene);
///     ...
///     GameMode::Quit(GameModeScenes::Menu);
class GameMode : public Manager<GameMode, Lifetime::Run> {
public:
    using GameModeTypes = palisk::GameModeTypes;
    using LoadGameModes = palisk::LoadGameModes;
    using GameModeScenes = palisk::GameModeScenes;
    using GameModeCups = palisk::GameModeCups;

    /// Where a transition goes: a scene name, or what GetChallenge gives for a target.
    struct Destination {
        Destination(std::string name) : scene(std::move(name)) {}
        Destination(const char* name) : scene(name) {}
        Destination(GameModeScenes target) : scene(GetChallenge(target)) {}
        std::string scene;
    };

    static constexpr const char* kMenuChallenge = "Menu";
    static inline const std::vector<std::string> cupOrder{"Western", "Nitro", "Adventure"};

    /// Null until the flow has started.
    static inline std::shared_ptr<GameModeData> gameModeData;

    static void Start();
    /// Loads the menu, or the challenge or cup that the start-up switches name.
    static void QuickStart();

    /// These two number the players afresh.
    static void Menu(const Destination& to = GameModeScenes::Challenge);
    static void Game(const Destination& to = GameModeScenes::Challenge);
    /// Plays a fresh clone of the current challenge; without argument, in its own scene.
    static void Retry();
    static void Retry(const Destination& to);
    static void Continue(const Destination& to = GameModeScenes::Challenge);
    /// Loads the mode record's own scene, which the target `Menu` has made the menu's.
    static void Quit(const Destination& to = GameModeScenes::Challenge);
    /// Makes the cup's next challenge current in the scene that is already loaded.
    static void Next(const Destination& to = GameModeScenes::Challenge);

    /// The scene name for a target. `Menu` also sets the menu challenge on the mode record.
    static std::string GetChallenge(GameModeScenes target);

    static void Pause() { Mode().Pause(); }
    static void Resume() { Mode().Resume(); }

private:
    static GameModeData& Mode();
    void OnManagerDestroy() override { gameModeData.reset(); }
};

}  // namespace palisk
