#pragma once

#include "framework/managers/Manager.h"

namespace palisk {

/// The cups' manager. The cup being played is the scene flow's: GameMode::gameModeData->cupData.
class Cups : public Manager<Cups> {
public:
    static void Reset() { initialized = false; }
};

}  // namespace palisk
