#pragma once

#include "engine/core/SceneObject.h"

namespace palisk {

class Animator;
class VehicleScript;

/// The figure at the wheel of a kart: leans with the steering, and reacts with animations and voice lines.
class VehicleCharacterData {
public:
    bool enabled = false;    // until it is set the figure sits still
    Ref<Animator> animator;  // a kart may have none
    std::string lastSetTrigger;

    void Initialize(Ref<VehicleScript> kart);
    void Update();
    void SetBool(std::string_view name, bool state);
    /// "Hit", "Use" and "Yeah" are voiced. After "Victory" or "Defeat" only the voice answers.
    void SetTrigger(std::string_view name);
    void Disable(bool forceAnimationOn = false);

private:
    Ref<VehicleScript> vehicleScript;
    Quat sourceRotation;
    std::string audioPath;
};

}  // namespace palisk
