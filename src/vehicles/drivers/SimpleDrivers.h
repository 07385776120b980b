// The drivers that know nothing of the track.
#pragma once

#include "vehicles/drivers/VehicleControllerScript.h"

namespace palisk {

struct VehicleSettings;

/// Stands in for every kind without a class of its own: reverses with the wheel flapping.
class EmptyVehicleControllerScript : public VehicleControllerScript {
    void OnFrame() override;
};

/// Spins the car to a stop.
class CarFinishedControllerScript : public VehicleControllerScript {
public:
    void Initialize() override;

private:
    void OnFrame() override;

    std::shared_ptr<VehicleSettings> settings;
};

/// The keyboard or joystick of the machine itself, without any assistance.
class CarUserDefaultControllerScript : public VehicleControllerScript {
public:
    void Initialize() override;

private:
    void OnFrame() override;

    std::shared_ptr<VehicleSettings> settings;
};

}  // namespace palisk
