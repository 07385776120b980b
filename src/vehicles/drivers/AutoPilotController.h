#pragma once

#include "engine/physics/Contact.h"

namespace palisk {

/// On a trigger of a track: switches the phone driver's autopilot off or on for the cars that pass.
class AutoPilotController : public Component, public ITriggerListener {
public:
    enum class States { Enable, Disable };
    enum class Types { User, AI, All };

    States state = States::Disable;
    Types type = Types::User;

    void OnTriggerEnter(Ref<Collider> other) override;
    /// For authoring tools: puts the state into the object's name, after its first word.
    void Validate();
};
REFLECT_ENUM(AutoPilotController::States, Enable, Disable);
REFLECT_ENUM(AutoPilotController::Types, User, AI, All);

}  // namespace palisk
