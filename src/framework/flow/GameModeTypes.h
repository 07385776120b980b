#pragma once

#include "engine/core/Reflection.h"

// The scene flow's enums. GameMode has them as nested names too.
namespace palisk {

enum class GameModeTypes { None, Single, Multiple };
REFLECT_ENUM(GameModeTypes, None, Single, Multiple);

/// Why a scene is being loaded.
enum class LoadGameModes { QuickStart, Start, Menu, Game, Retry, Quit, Continue, Next };
REFLECT_ENUM(LoadGameModes, QuickStart, Start, Menu, Game, Retry, Quit, Continue, Next);

enum class GameModeScenes { Loading, Menu, Challenge };
REFLECT_ENUM(GameModeScenes, Loading, Menu, Challenge);

/// Each names a CupData record of the game database.
enum class GameModeCups { Western, Nitro, Adventure };
REFLECT_ENUM(GameModeCups, Western, Nitro, Adventure);

}  // namespace palisk
