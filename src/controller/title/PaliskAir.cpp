#include "controller/title/PaliskAir.h"

#include "controller/players/zAirConsole.h"
#include "controller/title/Vantor.h"
#include "framework/debug/Debug.h"
#include "framework/flow/GameMode.h"
#include "framework/game/Game.h"

namespace palisk {

REGISTER_STATIC(PaliskAir, Start);

void PaliskAir::Start() {
    Debug::Log("[PaliskAir] Start()");
    if (Game::helpers.airConsoleEnabled) return;
    Vantor::Initialize();  // first, as the fake master's progress is filled from its data
    zAirConsole::instance->FakeMasterController();
    GameMode::Start();
}

}  // namespace palisk
