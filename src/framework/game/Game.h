#pragma once

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "framework/game/GameDetailsData.h"
#include "framework/game/GameHelpersData.h"
#include "framework/game/GamePaletteData.h"
#include "framework/game/GamePlatformData.h"
#include "framework/game/GameStateData.h"
#include "framework/managers/ManagersData.h"

namespace palisk {

class GameScript;

/// The game root. Its records hold their defaults until the root scene's "_Game" object hands its own over.
class Game {
public:
    using GenericGameCallback = Event<>;

    static GameDetailsData details;
    static GamePlatformData platform;
    static GameStateData state;
    static GameHelpersData helpers;
    static ManagersData managers;
    static GamePaletteData palette;

    static Ref<SceneObject> parentObject;
    static Ref<GameScript> script;

    static GenericGameCallback OnPause;
    static GenericGameCallback OnResume;

    static void Initialize(GameScript& root);
    static void Store(GameScript& root);
    /// Runs the engine and outside-service manager lists, then the title's `Start` (see REGISTER_STATIC).
    static void Start();

    /// Stops game time and silences 3D sound. Each does nothing when the game is already in that state.
    static void Pause();
    static void UnPause();

    static void Quit();
    static void Reset();
    static void Destroy();

private:
    static float timeScale;  // as it was before the pause
};

}  // namespace palisk
