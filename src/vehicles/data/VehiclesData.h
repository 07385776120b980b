/*
 * Declares the vehicle catalogue: separate lists of records that are tied together by name rather
 * than by position or pointer. Opponents are a list of their own outside the catalogue class.
 */
#pragma once

#include "framework/database/GameDataObject.h"
#include "kart/weapons/VehicleWeapons.h"
#include "vehicles/data/VehicleData.h"
#include "vehicles/data/VehicleSettings.h"
#include "vehicles/drivers/VehicleFight.h"

namespace palisk {

/// A model's entry in the catalogue.
struct VehicleGeneral {
    std::string name;
    std::string displayName = "A7";
    int container = 1;
    int skins = 1;
    std::string textureOverride;
    std::string unlockVehicle;
    int unlockPerWins = 0;
};
REFLECT(VehicleGeneral, name, displayName, container, skins, textureOverride, unlockVehicle, unlockPerWins);

/// A named opponent, in the game database.
struct VehicleOpponentData {
    std::string name;
    CharacterTypes character = CharacterTypes::None;
    VehicleCars car = VehicleCars::A7;
    std::string vehicle = "A7";
};
REFLECT(VehicleOpponentData, name, character, car, vehicle);

/// The resource "VehiclesDataAir".
class VehiclesData : public GameDataObject {
public:
    std::vector<VehicleGeneral> general;
    // The strings settings, upgrades, weapons and fight in each record name entries of the lists
    // below, so a renamed entry must be renamed here too.
    std::vector<VehicleData> data;
    std::vector<VehicleSettings> settings;
    std::vector<VehicleUpgrades> upgrades;
    std::vector<VehicleWeapons> weapons;
    std::vector<VehicleFight> fight;
};

}  // namespace palisk
