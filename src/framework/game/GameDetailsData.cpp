/*
 * Settles where saved data goes, so Game::platform must be detected first; the folder is created
 * only outside persistent storage and with saving on.
 */
#include "framework/game/GameDetailsData.h"

#include "engine/assets/Files.h"
#include "framework/game/Game.h"
#include "framework/utils/Folders.h"

namespace palisk {

void GameDetailsData::Initialize() {
    if (Game::platform.isMobile) persistantPath = true;
    dataPath = (persistantPath ? Files::PersistentData() : Files::ApplicationData()) / userDataFolderName;
    if (!persistantPath && saveLoad) Utils::CheckAndCreateDirectory(dataPath);
}

}  // namespace palisk
