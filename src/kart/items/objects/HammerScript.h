#pragma once

#include "camera_audio/audio/Audio.h"
#include "kart/items/objects/CarriedItemScript.h"

namespace palisk {

class VehiclePenalizerScript;

/// Swings the child "ItemHammer" round a kart. Its head, "ItemHammerHit_Dummy", is a penalty zone.
class HammerScript : public CarriedItemScript {
public:
    void Initialize(Ref<VehicleScript> kart);

private:
    void OnEnable() override;
    void OnDisable() override { hammerSFX.Destroy(); }
    void OnFrame() override;
    void Arm();
    void OnHit();

    Ref<SceneObject> hammer;
    Ref<VehiclePenalizerScript> penalizerScript;
    Audio::SFX3D hammerSFX;
};

}  // namespace palisk
