#pragma once

#include "engine/core/Routine.h"
#include "framework/flow/CupData.h"
#include "framework/flow/GameModeTypes.h"

namespace palisk {

class ChallengeData;

/// What is being played (a challenge, perhaps of a cup), and the loading of its scene.
class GameModeData : public Tracked, public std::enable_shared_from_this<GameModeData> {
public:
    GameModeData(GameModeTypes type, LoadGameModes loadMode) : gameMode(type), loadGameMode(loadMode) {}

    GameModeTypes gameMode;
    std::string scene = "Menu";
    LoadGameModes loadGameMode;
    std::string name = "Default Game Mode";
    bool downloaded = false;    // the scene has been obtained and can be loaded
    bool isSceneReady = false;  // it is loaded and its challenge is current
    std::shared_ptr<CupData> cupData;
    std::shared_ptr<ChallengeData> challengeData;

    /// Takes a fresh clone of that challenge, and its scene. An unknown name is logged and changes nothing.
    void SetChallenge(std::string challengeName);
    /// Starts a fresh copy of that cup at its first race. An unknown name is logged and changes nothing.
    void SetCup(std::string_view cupName);
    void SetCup(GameModeCups cup) { SetCup(ToString(cup)); }
    void NextChallenge();
    void ResetChallenge();

    /// Obtains the scene behind the loading panel, loads it, starts its managers and makes the challenge current.
    void LoadScene(std::string sceneName, LoadGameModes mode);
    void LoadScene(std::string sceneName) { LoadScene(std::move(sceneName), loadGameMode); }
    void LoadScene() { LoadScene(scene); }
    /// Built in, or in the current bundle.
    static bool IsSceneAvailable(std::string_view sceneName);
    /// The built-in scene that a name or path stands for, or empty.
    static std::string GetLocalScenePath(std::string_view path);

    /// Makes the challenge current; for `Next`, the cup's next one.
    void Initialize(LoadGameModes mode);
    void Initialize() { Initialize(loadGameMode); }

    bool IsCup() const { return cupData && !cupData->name.empty(); }
    bool IsCupDone() const { return cupData && cupData->isDone; }
    std::string GetCupStatus() const { return cupData ? cupData->GetCupStatus() : ""; }
    void UpdateRank(int deviceID, int position);
    CupData::RankData* GetRankData(int deviceID) { return cupData ? cupData->GetRankData(deviceID) : nullptr; }
    /// Forgets the cup.
    void Reset() { cupData.reset(); }

    void Pause() {}
    void Resume() {}

private:
    // The routines take the record along, as the flow may drop it while they wait.
    using KeepAlive = std::shared_ptr<GameModeData>;
    Routine DownloadAssetBundle(KeepAlive, std::string sceneName);
    Routine FakeDownloadAssetBundle(KeepAlive);
    Routine HoldBeforeContinue(KeepAlive);
    void GiveUp(std::string sceneName);
    void OnSceneLoaded(const std::string& sceneName);
    void OnSceneContinue();

    RoutineHandle loading;
};

}  // namespace palisk
