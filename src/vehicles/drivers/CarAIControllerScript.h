#pragma once

#include "vehicles/drivers/PathDriverScript.h"

namespace palisk {

/// The computer driver: full throttle in the lane it started in, drifting and braking through sharp bends.
/// Its triggers are pulled by VehicleFight.
class CarAIControllerScript : public PathDriverScript {
public:
    CarAIControllerScript();
    void Initialize() override;

private:
    void OnFrame() override;
    void Race();
    void WriteControls();

    bool oilrigOverride = false;  // a Mammoth on that track is put back without trying to get free
};

}  // namespace palisk
