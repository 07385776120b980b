/*
 * Supplies the default squad, then passes the service switch and start mode to the scene's
 * ServiceLink, if there is one.
 */
#include "framework/game/GameHelpersData.h"

#include "controller/title/PaliskData.h"

namespace palisk {

GameHelpersData::GameHelpersData() : team(std::make_shared<PaliskData>()) {}

void GameHelpersData::Initialize() const {
    const Ref<ServiceLink> link = SceneObject::FindComponentInScene<ServiceLink>(Search::All);
    if (!link) return;
    link->SetEnabled(airConsoleEnabled);
    link->startMode = startMode;
}

}  // namespace palisk
