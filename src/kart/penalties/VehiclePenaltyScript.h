#pragma once

#include "engine/core/Component.h"
#include "vehicles/data/VehiclePenaltyData.h"

namespace palisk {

class HoverVehicleScript;

/// Base of the hit reactions: added to a kart's root object, one takes the kart over for a moment and removes itself.
/// Give one with VehicleScript::AddPenalty. Meanwhile the wheels and their effects turn with the body.
class VehiclePenaltyScript : public Component {
public:
    VehiclePenaltyData penaltyData;  // the record named after the kind
    float maxDurationFallback = 1;   // seconds left before it ends whatever the kart does

    /// Gives the kart back.
    virtual void Destroy();

protected:
    /// What sets the kinds apart.
    struct Traits {
        static constexpr int kNoTurn = -1, kPitch = 0, kYaw = 1;

        VehiclePenalties type = VehiclePenalties::None;
        float drag = 1;                // share of the speed kept in each step
        float minSpeedPercentage = 0;  // of the top speed: slow enough to end
        float jumpHeight = 0;          // metres; a jump also sets the kart upright
        int turnAxis = kNoTurn;        // a turn also takes the steering and steadies the camera
        const char* sound = nullptr;
        float volume = 1;
        float shakeDuration = 0;  // seconds
        float shakePower = 0;
    };
    explicit VehiclePenaltyScript(const Traits& ofKind) : traits(ofKind) {}

    /// Takes the turn of the body on by a step, and returns the record's curve at that point.
    float Turn();
    bool HasTurned() const { return traits.turnAxis == Traits::kNoTurn || time >= penaltyData.duration; }
    /// Counts the fallback down by a physics step, and ends the reaction when that or `done` says so.
    void EndIf(bool done);

    const Traits traits;
    Ref<HoverVehicleScript> carScript;
    Quat startRotation;
    Quat targetRotation;  // upright, with the same heading

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { interrupted = true; }

    void Jump();
    void SteadyCamera();

    float time = 0;            // seconds into the turn
    bool interrupted = false;  // the kart was wrecked in the middle of it
    Ref<SceneObject> newCameraTarget;
};

}  // namespace palisk
