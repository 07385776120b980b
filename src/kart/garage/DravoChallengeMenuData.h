#pragma once

#include "controller/players/zAirConsoleUser.h"
#include "kart/round/DravoChallengeData.h"

namespace palisk {

class CameraScript;

/// The garage, the challenge of the menu scene. Each playing phone has a live preview of its kart there, which laps
/// the track behind the menus and stands on a display stand while it is being set up.
class DravoChallengeMenuData : public DravoChallengeData {
public:
    enum class SubMenus { Main, ChallengeSelect, CustomizeCars, Cars };

    /// Throws when the garage is not the current challenge.
    static DravoChallengeMenuData& Current();

    Ref<CameraScript> cameraScript;  // empty while the track's outro has the screen
    SubMenus startMenu = SubMenus::Main;
    SubMenus currentSubMenu = SubMenus::Main;

    void Initialize() override;
    void Start() override { SetSubMenu(startMenu); }
    void Destroy() override;

    /// Switches camera, panel and the karts' places.
    void SetSubMenu(SubMenus aSubMenu);
    void SetStartMenu(SubMenus aSubStartMenu) { startMenu = aSubStartMenu; }

    // These three do nothing for a player without a preview kart.

    /// Builds it anew from the player's present choices.
    void ChangeVehicle(const UserPtr& anAirConsoleUser);
    void UpdatePrimaryWeapons(const UserPtr& anAirConsoleUser, const std::string& aPrimaryWeapon);
    void UpdateSecondaryWeapons(const UserPtr& anAirConsoleUser, const std::string& aSecondaryWeapon);

private:
    using Karts = std::vector<Ref<VehicleScript>>;

    void BuildUsers();
    void BuildVehicle(const UserPtr& anAirConsoleUser);
    void OnPlayersChanged(UserPtr);

    bool ShowsStands() const { return currentSubMenu == SubMenus::CustomizeCars || currentSubMenu == SubMenus::Cars; }
    /// Onto the grid and off round the track, or onto the stands.
    void SetVehiclesFor(const Karts& karts) const;
    void SetCamera(const std::string& aCameraName);
    void AimAtStands();
    void DestroyCamera();
    void CheckForTrackOutro();
};
REFLECT_ENUM(DravoChallengeMenuData::SubMenus, Main, ChallengeSelect, CustomizeCars, Cars);

}  // namespace palisk
