/*
 * Registers the catalogue and its record lists, and prepares records for use by a kart.
 */
#include "vehicles/data/VehiclesData.h"

#include "framework/database/GameDataBase.h"

namespace palisk {

REGISTER_CLASS(VehiclesData, GameDataObject, general, data, settings, upgrades, weapons, fight);
REGISTER_DATA_LIST(VehicleOpponentData, vehicleOpponentData);
REGISTER_DATA_LIST(VehicleData, vehicleData);
REGISTER_DATA_LIST(VehicleSettings, vehicleSettings);

void VehicleUpgrades::Clone(const VehicleUpgrades& source) {
    std::string ownName = name;
    *this = source;
    name = std::move(ownName);
}

void VehicleSettings::Initialize() {
    sourceAccGain = accGain;
    sourceDecGain = decGain;
    sourceTurnGain = turnGain;
    sourceMaxSpeed = maxSpeed;
    sourceBankingVector = bankingVector;
    for (float* gain : {&driftGrip, &drag, &grip, &strength, &damping, &accGain, &decGain, &turnGain}) {
        *gain *= multiplier;
    }
}

}  // namespace palisk
