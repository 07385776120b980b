#pragma once

#include "controller/title/PaliskGameData.h"
#include "framework/managers/Manager.h"

namespace palisk {

/// Holds the title's game data for the whole run.
class Vantor : public Manager<Vantor, Lifetime::Run> {
public:
    std::shared_ptr<PaliskGameData> gameData;  // its own copy of "VantorAir"; never null
    float fovMultiplier = 1;
    float scopeMultiplier = 1;
    std::array<float, 4> fovMultipliers{1, 0.5f, 0.5f, 0.5f};  // for one to four players
    std::array<float, 4> scopeMultipliers{1, 2, 2, 2};

    /// 0 for an unknown name.
    static int GetMissionIndex(std::string_view name);
    static float GetFovMultiplier(int userCount) { return Ensure().fovMultipliers.at(userCount - 1); }
    static float GetScopeMultipler(int userCount) { return Ensure().scopeMultipliers.at(userCount - 1); }
    static void Destroy() {}

private:
    void OnManagerCreate() override;
};

}  // namespace palisk
