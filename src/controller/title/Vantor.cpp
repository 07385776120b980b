/*
 * Gives the run its own clone of the game data, or one with default values if none was loaded, and
 * looks up missions in it.
 */
#include "controller/title/Vantor.h"

#include "engine/assets/Resources.h"

namespace palisk {

REGISTER_MANAGER(Vantor);

void Vantor::OnManagerCreate() {
    gameData = CloneAsset(Resources::Load<PaliskGameData>("VantorAir"));
    if (!gameData) gameData = std::make_shared<PaliskGameData>();
}

int Vantor::GetMissionIndex(std::string_view name) {
    const auto& missions = Ensure().gameData->missions;
    const auto found = std::ranges::find(missions, name, &PaliskGameData::MissionData::mission);
    // The first mission has index 0 as well.
    return found != missions.end() ? found->index : 0;
}

}  // namespace palisk
