#pragma once

#include "framework/branding/Branding.h"
#include "framework/game/Game.h"
#include "framework/settings/SettingsData.h"

namespace palisk {

struct UserData;

/// The component of "_Game", the first object of a title's root scene. It carries the title's start-up data, hands it
/// to Game, and starts everything else; from then on Game, Settings and User hold the live records.
class GameScript : public Component {
public:
    GameScript();

    GameDetailsData details;
    GamePlatformData platform;
    GameStateData state;
    GameHelpersData helpers;
    ManagersData managers;
    GamePaletteData palette;
    BrandingData branding;
    SettingsData settings;
    std::shared_ptr<UserData> user;

private:
    int Priority() const override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace palisk
