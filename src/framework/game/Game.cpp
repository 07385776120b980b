/*
 * Keeps the game's global data and runs start-up and pausing. Initialize copies the data of the
 * root GameScript into statics and initialises some of the copies; Start then sets up the engine
 * side and calls the title's own Start, found by name. Pause and UnPause work as a pair around the
 * saved timeScale.
 */
#include "framework/game/Game.h"

#include "camera_audio/audio/Audio.h"
#include "framework/capture/zScreenCapture.h"
#include "framework/extensions/StringExtensions.h"
#include "framework/game/GameScript.h"
#include "framework/settings/Settings.h"

namespace palisk {
namespace {

void StartTitle(const std::string& title) {
    const std::string className = StringExtensions::CleanString(title);
    // The cleaned title must name a class with a static Start. Otherwise an error is logged, which
    // tells a missing method from a missing class, and the game goes on without it.
    if (const StaticOperation start = FindStaticOperation(className, "Start")) {
        start();
        Debug::Log("[Game] Start(). {} started...", title);
    } else if (HasStaticClass(className) || FindClass(className)) {
        Debug::LogError("[Game] Start(). No Start() method found in static class: {}", title);
    } else {
        Debug::LogError("[Game] Start(). No static class found with name: {}", title);
    }
}

}  // namespace

GameDetailsData Game::details;
GamePlatformData Game::platform;
GameStateData Game::state;
GameHelpersData Game::helpers;
ManagersData Game::managers;
GamePaletteData Game::palette;
Ref<SceneObject> Game::parentObject;
Ref<GameScript> Game::script;
Game::GenericGameCallback Game::OnPause;
Game::GenericGameCallback Game::OnResume;
float Game::timeScale = 1;

void Game::Initialize(GameScript& root) {
    // Must come first: the calls below work on the copies, not on the root's own data.
    Store(root);
    platform.Initialize();
    details.Initialize();
    helpers.Initialize();
    Debug::Log("[Game] Available...");
}

void Game::Store(GameScript& root) {
    details = root.details;
    platform = root.platform;
    state = root.state;
    helpers = root.helpers;
    managers = root.managers;
    palette = root.palette;
    parentObject = root.Object();
    script = &root;
}

void Game::Start() {
    state.currentState = GameStateData::States::Loading;
    managers.engine.Initialize();
    managers.thirdParty.Initialize();
    zScreenCapture::Initialize();
    // Set before the title starts, so that its Start already sees Gaming.
    state.currentState = GameStateData::States::Gaming;
    StartTitle(details.name);
}

void Game::Pause() {
    // A second Pause would save a scale of 0, and UnPause would then leave the game frozen. With
    // the check, a game paused at 0.5 resumes at 0.5.
    if (state.paused) return;
    Debug::LogWarning("[Game] Pause(). Pausing game.");
    timeScale = Time::Scale();
    Time::SetScale(0);
    if (Settings::audio.SoundEffects) Audio::MuteSFX3D(true);
    // Changed before the event is raised, so that listeners see the game as paused.
    state.paused = true;
    OnPause();
}

void Game::UnPause() {
    if (!state.paused) return;
    Debug::LogWarning("[Game] UnPause(). UnPausing game.");
    Time::SetScale(timeScale);
    if (Settings::audio.SoundEffects) Audio::MuteSFX3D(false);
    state.paused = false;
    OnResume();
}

void Game::Quit() {
    Debug::Log("[Game] Quit(). Quitting game.");
    // An Android application does not end itself: its host sends it to the background.
    if (!platform.IsPlayer(GamePlatformData::SupportedPlatforms::Android)) Application::Quit();
}

void Game::Reset() { Debug::Log("[Game] Reset(). Resetting game."); }

void Game::Destroy() { Debug::Log("[Game] Destroy(). Desrtoying game."); }

}  // namespace palisk
