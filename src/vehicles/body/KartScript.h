#pragma once

#include "vehicles/body/HoverVehicleScript.h"

namespace palisk {

/// The simpler body, for a single view: no weapons, upgrades, damage stages or credits, but a driver figure.
/// No race builds one. Add it to a car template at the origin and call Initialize; its handling record is the game
/// database's of the vehicle's name.
class KartScript : public HoverVehicleScript {
public:
    KartScript();

    bool Die(DamageData& damage) override;

private:
    void InitializeSpecific() override;
    void AdaptForMobile(Material& material) const override;
    void ApplyViewPreset(bool backward) override;
    Ref<CameraScript> ViewCamera() const override;
    void ReadDebugKeys() override;
    void UpdateParts() override;

    void ShowDestruction(Ref<SceneObject> wreck);
};

}  // namespace palisk
