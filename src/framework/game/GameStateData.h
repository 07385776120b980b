#pragma once

#include "engine/core/Reflection.h"

namespace palisk {

struct GameStateData {
    enum class States { Initializing, Loading, Gaming };

    States currentState = States::Initializing;
    std::string currentScene = "Start";
    bool paused = false;  // whatever moves skips its per-frame work
    bool pauseAllowed = true;
    bool frozen = false;  // the free camera or a capture has the game
    bool freezeAllowed = true;
    bool focus = true;
    bool pageVisibility = true;
    bool incognito = false;
    bool adBlockerActive = false;
};
REFLECT_ENUM(GameStateData::States, Initializing, Loading, Gaming);
REFLECT(GameStateData, currentState, currentScene, paused, pauseAllowed, frozen, freezeAllowed, focus, pageVisibility,
        incognito, adBlockerActive);

}  // namespace palisk
