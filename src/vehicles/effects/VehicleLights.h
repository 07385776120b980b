#pragma once

#include "engine/core/SceneObject.h"

namespace palisk {

class HoverVehicleScript;
class Material;

/// The glows at a car's light dummies. The rear ones also show, larger and brighter, under braking.
class VehicleLights {
public:
    enum class LightEffectTypes {
        Off,
        Brake,       // by day
        Continuous,  // by night
        Dynamic,     // on wherever the road is dark
    };

    LightEffectTypes lightEffectType = LightEffectTypes::Off;
    bool lightsOn = false;
    std::vector<Ref<SceneObject>> frontLightEffects;
    std::vector<Ref<SceneObject>> rearLightEffects;

    void Build(const HoverVehicleScript& car, bool day);
    void Update(bool brake, Color roadLight);
    void Toggle();

private:
    void Show(bool on, bool brake);

    std::shared_ptr<Material> rearLightMaterial;  // one copy for all the rear lights
    float defaultIntensity = 0;
    float dynamicInterval = 1;  // seconds to the next look at the road
    bool braking = false;
};

}  // namespace palisk
