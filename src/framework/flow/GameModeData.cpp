/*
 * Holds what is being played and brings its scene up. SetChallenge picks a challenge and marks its
 * scene as not yet obtained; LoadScene obtains it in a routine, which calls LoadScene again to
 * load it. OnSceneLoaded then waits a moment before OnSceneContinue starts the managers and
 * Initialize hands the challenge to Challenges. The handle `loading` tracks the routine in
 * progress, so that a new LoadScene can stop an older one. A load that fails ends in GiveUp, which
 * falls back to the menu.
 */
#include "framework/flow/GameModeData.h"

#include <fmt/chrono.h>

#include "camera_audio/audio/Audio.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Scenes.h"
#include "framework/database/GameData.h"
#include "framework/flow/AssetBundles.h"
#include "framework/flow/ChallengeData.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"
#include "framework/interface/Interface.h"
#include "framework/time/TimeLord.h"

namespace palisk {
namespace {

constexpr int kBundleAttempts = 3;
constexpr float kSecondsBetweenAttempts = 0.5f;
constexpr float kSettleSeconds = 0.1666f;  // between a scene's creation and its managers' start

bool BundlesComeByRequest() {
    return Game::platform.IsWebPlayer() || Game::platform.IsPlayer(GamePlatformData::SupportedPlatforms::Android);
}

}  // namespace

// The name is taken by value because ResetChallenge passes the name of the very challenge that is
// replaced here.
void GameModeData::SetChallenge(std::string challengeName) {
    Debug::LogError("[GameModeData] SetChallenge(). ChallengeName was {} Instance {:%H:%M}", challengeName,
                    fmt::localtime(std::time(nullptr)));
    const auto asset = Resources::Load<ChallengeData>(challengeName);
    if (!asset) {
        Debug::LogError("[GameModeData] SetChallenge(). No such challenge. Challenge was {}", challengeName);
        return;
    }
    challengeData = CloneAsset(asset);
    scene = challengeData->scene;
    // Sends the next LoadScene through the loading panel first, even for a built-in scene.
    downloaded = false;
}

void GameModeData::SetCup(std::string_view cupName) {
    auto cup = GameData::Get<CupData>(cupName, false);
    if (cup->challenges.empty()) {
        Debug::LogError("[GameModeData] SetCup(). No such cup, or it has no races. Cup was {}", cupName);
        return;
    }
    cupData = std::move(cup);
    // Cleared before NextChallenge, which sets it again at once when the cup has a single race.
    cupData->isDone = false;
    NextChallenge();
}

void GameModeData::NextChallenge() {
    if (IsCup()) SetChallenge(cupData->GetNextChallenge());
}

void GameModeData::ResetChallenge() {
    if (challengeData) SetChallenge(challengeData->name);
}

void GameModeData::UpdateRank(int deviceID, int position) {
    if (cupData) cupData->UpdateRank(deviceID, position);
}

bool GameModeData::IsSceneAvailable(std::string_view sceneName) {
    if (!Scenes::Exists(sceneName)) return false;
    // The cooker leaves a loose copy of a bundled scene for the tools. The game goes by the bundle.
    const AssetBundles& bundles = AssetBundles::Ensure();
    // For a scene that ships as a bundle this is false until that bundle is current, although the
    // loose copy exists; LoadScene then goes to obtain it.
    return bundles.loadSceneDirectly || bundles.HoldsScene(sceneName) || !bundles.ShipsAsBundle(sceneName);
}

std::string GameModeData::GetLocalScenePath(std::string_view path) {
    // The stem drops folders and the extension: "Scenes/Menu.scene" gives "Menu".
    const std::string sceneName = std::filesystem::path(path).stem();
    return Scenes::Exists(sceneName) ? sceneName : "";
}

// Every load comes through here twice: first to obtain the scene, then to load it.
void GameModeData::LoadScene(std::string sceneName, LoadGameModes mode) {
    Debug::Log("[GameModeData] LoadScene(). Scene was {} .GameLoadMode was {}", sceneName, ToString(loadGameMode));
    isSceneReady = false;
    scene = std::move(sceneName);
    loadGameMode = mode;
    // A routine or subscription left from an earlier load could otherwise carry on after this one
    // has begun.
    loading.Stop();
    Scenes::OnLoaded.RemoveAll(this);

    if (AssetBundles::Ensure().loadSceneDirectly) {
        if (std::string local = GetLocalScenePath(scene); !local.empty()) scene = std::move(local);
    }
    // For a built-in scene after SetChallenge, the first pass takes the `!downloaded` branch,
    // whose routine sets the flag, and the second pass reaches Scenes::Load.
    if (!IsSceneAvailable(scene)) {
        loading = GameMode::Ensure().Run(DownloadAssetBundle(shared_from_this(), scene));
    } else if (!downloaded) {
        loading = GameMode::Ensure().Run(FakeDownloadAssetBundle(shared_from_this()));
    } else if (Scenes::Load(scene)) {
        Scenes::OnLoaded.Add(this, &GameModeData::OnSceneLoaded);
    } else {
        GiveUp(scene);
    }
}

Routine GameModeData::DownloadAssetBundle(KeepAlive, std::string sceneName) {
    Interface::Loader();
    // Pauses only between attempts, so three failures add two pauses, one second in all. Success
    // is judged by whether the scene has become available, since a failed attempt is only logged.
    for (int attempt = 0; attempt < kBundleAttempts; ++attempt) {
        if (attempt > 0) co_await RealSeconds(kSecondsBetweenAttempts);
        AssetBundles& bundles = AssetBundles::Ensure();
        Routine obtain = BundlesComeByRequest() ? bundles.Download(sceneName) : bundles.Load(sceneName);
        co_await std::move(obtain);
        if (IsSceneAvailable(sceneName)) {
            downloaded = true;
            LoadScene(sceneName);
            co_return;
        }
    }
    GiveUp(sceneName);
}

Routine GameModeData::FakeDownloadAssetBundle(KeepAlive) {
    Interface::Loader();
    co_await AssetBundles::FakeLoad();
    downloaded = true;
    LoadScene();
}

void GameModeData::GiveUp(std::string sceneName) {
    Debug::LogError("[GameModeData] LoadScene(). The scene could not be obtained. Scene was {}", sceneName);
    Log::Missing("resource", "Scenes/" + sceneName);
    const auto menu = Resources::Find<ChallengeData>(GameMode::kMenuChallenge);
    // Without the scene check, a menu whose own scene cannot be obtained would quit to itself
    // again and again.
    if (menu && menu->scene != sceneName) GameMode::Quit(GameModeScenes::Menu);
}

void GameModeData::OnSceneLoaded(const std::string& sceneName) {
    if (sceneName != scene) return;  // a load that a later transition overtook
    Debug::Log("[GameModeData] OnSceneLoaded() LoadSceneMode was Single. GameLoadMode was {}. Scene was {}",
               ToString(loadGameMode), sceneName);
    Scenes::OnLoaded.RemoveAll(this);
    Game::state.currentScene = sceneName;
    // Whatever slowed or froze the game went with the old scene, and can no longer undo it.
    TimeLord::ResetTime();
    Game::state.frozen = false;
    if (Application::isEditor && AssetBundles::Ensure().HoldsScene(sceneName)) AssetBundles::ReloadShadersInScene();
    loading = GameMode::Ensure().Run(HoldBeforeContinue(shared_from_this()));
}

Routine GameModeData::HoldBeforeContinue(KeepAlive) {
    co_await RealSeconds(kSettleSeconds);
    OnSceneContinue();
}

void GameModeData::OnSceneContinue() {
    const bool menuIsPlaying =
        loadGameMode == LoadGameModes::Start && Interface::instance && Interface::instance->currentPanel == "MenuPanel";
    if (!menuIsPlaying) Audio::StopAll();
    Game::managers.game.Initialize();
    // Set before Initialize, so that the challenge finds this record if it asks GameMode for the
    // current one.
    GameMode::gameModeData = shared_from_this();
    Initialize();
    isSceneReady = true;
}

void GameModeData::Initialize(LoadGameModes mode) {
    // Next moves the cup on before the challenge is made current; the other modes use the one
    // already set.
    if (mode == LoadGameModes::Next) NextChallenge();
    Challenges::Create(challengeData);
}

}  // namespace palisk
