#pragma once

#include "engine/core/Curve.h"
#include "engine/core/SceneObject.h"

namespace palisk {

class VehicleScript;

/// One nitro boost. The game database has "Normal" and "Small", and each with "AI" appended; a car runs a copy.
struct VehicleNitroData {
    enum class NitroModes { Single, Rally };  // timed, or until another replaces it
    enum class BuildTypes { Dummy, Parent };  // a flame at each nitro dummy, or one effect for the car

    std::string name;
    bool active = false;
    NitroModes nitroMode = NitroModes::Single;
    BuildTypes buildType = BuildTypes::Dummy;
    float duration = 0;  // seconds left
    float sourceDuration = 0;
    float percentage = 0;   // the share that is left
    float speedBoost = 35;  // metres per second on `maxSpeed`; the leaders get less
    float accBoostMultiplier = 1;
    std::string effectName;  // under "Effects/"; may be empty
    std::vector<Ref<SceneObject>> effects;

    // A punch of the field of view, when this nitro comes on top of another.
    bool boostFov = false;
    float boostFovAmount = 0;       // degrees, now
    float maxBoostFovAmount = 5;    // degrees
    float boostFovDuration = 0.5f;  // seconds left
    float sourceBoostFovDuration = 0;
    Curve curve;  // over 0..1

    void Initialize(const VehicleScript& car);
    /// Once a frame. False once it has ended.
    bool Update();
    void DestroyEffect();
    void BuildFromDummies(Ref<SceneObject> root, std::string_view modelName);
    void BuildToParent(Ref<SceneObject> parent);
    void EnableEffect(Ref<SceneObject> effect) const;
    static void DisableEffect(Ref<SceneObject> effect);
};
REFLECT_ENUM(VehicleNitroData::NitroModes, Single, Rally);
REFLECT_ENUM(VehicleNitroData::BuildTypes, Dummy, Parent);
REFLECT(VehicleNitroData, name, nitroMode, buildType, duration, speedBoost, accBoostMultiplier, effectName,
        maxBoostFovAmount, boostFovDuration, curve);

}  // namespace palisk
