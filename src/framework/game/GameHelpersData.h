#pragma once

#include "framework/flow/GameModeTypes.h"
#include "framework/game/VehicleControllers.h"
#include "service/ServiceLink.h"

namespace palisk {

struct PaliskData;

/// Start-up and test switches.
struct GameHelpersData {
    enum class Locations { Loader, AfterResults };

    GameHelpersData();
    /// Switches the controller service's client on or off.
    void Initialize() const;

    bool loadScenesDirectly = false;  // editor only
    bool showFPS = true;

    bool airConsoleEnabled = true;  // off: a stand-in master player, and the keyboard
    bool airConsoleQuickStart = true;
    ServiceLink::StartModes startMode = ServiceLink::StartModes::Normal;
    Locations adLocation = Locations::Loader;
    bool disableUIBar = false;
    bool overrideUIBar = false;
    int UIBarSize = 100;  // pixels

    GameModeTypes quickStartType = GameModeTypes::None;
    std::string quickStartSingleAsset = "Mission1";
    GameModeCups quickStartMultipleAsset = GameModeCups::Western;
    bool skipCinematicIn = false;
    bool skipPrepare = false;
    bool noWaves = false;
    bool skipWeaponSelect = false;
    bool skipWeaponsCountDown = false;
    bool skipCinematicOut = false;

    bool showBuyDialog = false;
    bool showConfirmOperatorDialog = false;
    bool showConfirmWeaponDialog = false;
    std::shared_ptr<PaliskData> team;  // the squad that the set-up panel fills and the mission builds; never null
    bool overrideAmountOfUsers = false;
    int amountOfOverridenUsers = 1;
    VehicleControllers defaultVehicleController = VehicleControllers::UserAirConsole;
    bool unlockAllOnConnect = false;

    bool allowSlowMoDestruction = false;
    bool godMode = false;
    bool AI = false;
    int AIAmount = 1;  // karts in a round, the players' included
    bool rubberBand = true;
    bool noWeapons = false;

    bool postOverride = false;  // lets `postProcessing` overrule the settings
    bool postProcessing = false;
    bool rebuildSkyboxCubemap = true;
};
REFLECT_ENUM(GameHelpersData::Locations, Loader, AfterResults);
REFLECT(GameHelpersData, loadScenesDirectly, showFPS, airConsoleEnabled, airConsoleQuickStart, startMode, adLocation,
        disableUIBar, overrideUIBar, UIBarSize, quickStartType, quickStartSingleAsset, quickStartMultipleAsset,
        skipCinematicIn, skipPrepare, noWaves, skipWeaponSelect, skipWeaponsCountDown, skipCinematicOut, showBuyDialog,
        showConfirmOperatorDialog, showConfirmWeaponDialog, team, overrideAmountOfUsers, amountOfOverridenUsers,
        defaultVehicleController, unlockAllOnConnect, allowSlowMoDestruction, godMode, AI, AIAmount, rubberBand,
        noWeapons, postOverride, postProcessing, rebuildSkyboxCubemap);

}  // namespace palisk
