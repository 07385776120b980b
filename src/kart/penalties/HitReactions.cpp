// The six hit reactions. VehicleScript::AddPenalty adds them by name.
#include "framework/game/Game.h"
#include "kart/penalties/VehiclePenaltyScript.h"
#include "vehicles/body/HoverVehicleScript.h"

namespace palisk {

/// Pirouettes and rolls on.
class SpinScript : public VehiclePenaltyScript {
public:
    // There is no jump height and no speed limit here: the length of the turn decides when a spin
    // ends, or else the fallback.
    SpinScript()
        : VehiclePenaltyScript({.type = VehiclePenalties::Spin,
                                .drag = 0.99f,
                                .turnAxis = Traits::kYaw,
                                .sound = "Vehicles/KartSpin",
                                .volume = 0.25f,
                                .shakeDuration = 0.7f,
                                .shakePower = 0.2f}) {}

private:
    void OnFrame() override {
        // The drag below is applied once for each call, so a call during a pause would go on
        // slowing the kart.
        if (Game::state.paused) return;
        Turn();
        carScript->rigidBody->SetVelocity(carScript->rigidBody->Velocity() * traits.drag);
        EndIf(HasTurned());
    }
};
REGISTER_CLASS(SpinScript, VehiclePenaltyScript);

/// Base of the reactions that last until the kart is slow. They leave its vertical speed alone.
class BrakingPenaltyScript : public VehiclePenaltyScript {
protected:
    using VehiclePenaltyScript::VehiclePenaltyScript;

    // Builds the traits that the full stops share. With 0.8 of the speed kept in each step, drag
    // alone takes a kart from top speed to under a tenth of it in 11 steps, as 0.8 to the 11th is
    // about 0.086. A height of 0 also leaves out the sound.
    static Traits Stop(VehiclePenalties type, float jumpHeight = 0, int turnAxis = Traits::kNoTurn) {
        return {.type = type,
                .drag = 0.8f,
                .minSpeedPercentage = 0.1f,
                .jumpHeight = jumpHeight,
                .turnAxis = turnAxis,
                .sound = jumpHeight > 0 ? "Vehicles/KartJump" : nullptr,
                .volume = 0.55f,
                .shakeDuration = 0.4f,
                .shakePower = 0.14f};
    }

private:
    static constexpr float kHopLevelling = 0.1f;  // share of the way to upright, for a jump without a turn

    void OnPhysicsStep() override {
        RigidBody& body = *carScript->rigidBody;
        const Vec3 dragVector(traits.drag, 1, traits.drag);
        body.SetVelocity(body.Velocity() * dragVector);
        // Turn is called only in here, so a kind with a turn axis needs a jump height as well.
        // Without one, HasTurned would stay false and just the fallback would end the reaction.
        if (traits.jumpHeight > 0) {
            const float share = traits.turnAxis == Traits::kNoTurn ? kHopLevelling : Turn();
            // The blend starts from the rotation stored in OnEnable, not from the present one, so
            // nothing adds up from step to step and a share of 1 is exactly upright.
            Object()->SetRotation(Lerp(startRotation, targetRotation, share));
            body.SetAngularVelocity(kZero);
        }
        // A kart that is slow enough still finishes its turn first. This stays the last statement
        // because EndIf may remove the component.
        EndIf(carScript->settings->currentSpeedPerc <= traits.minSpeedPercentage && HasTurned());
    }
};

class SlowDownScript : public BrakingPenaltyScript {
public:
    // Milder than the stops: at 0.97 a step, drag alone needs about 40 steps to bring top speed
    // down to 30 percent. Steering stays with the driver, since there is no turn axis.
    SlowDownScript()
        : BrakingPenaltyScript({.type = VehiclePenalties::SlowDown,
                                .drag = 0.97f,
                                .minSpeedPercentage = 0.3f,
                                .shakeDuration = 0.2f,
                                .shakePower = 0.07f}) {}
};
REGISTER_CLASS(SlowDownScript, VehiclePenaltyScript);

class FullStopScript : public BrakingPenaltyScript {
public:
    FullStopScript() : BrakingPenaltyScript(Stop(VehiclePenalties::FullStop)) {}
};
REGISTER_CLASS(FullStopScript, VehiclePenaltyScript);

class FullStopJumpScript : public BrakingPenaltyScript {
public:
    // Has height but no axis, so HasTurned is true from the start and the speed alone decides,
    // within the fallback's limit.
    FullStopJumpScript() : BrakingPenaltyScript(Stop(VehiclePenalties::FullStopJump, 1.5f)) {}
};
REGISTER_CLASS(FullStopJumpScript, VehiclePenaltyScript);

class FullStopFlipScript : public BrakingPenaltyScript {
public:
    FullStopFlipScript() : BrakingPenaltyScript(Stop(VehiclePenalties::FullStopFlip, 5, Traits::kPitch)) {}
};
REGISTER_CLASS(FullStopFlipScript, VehiclePenaltyScript);

class FullStopSpinScript : public BrakingPenaltyScript {
public:
    FullStopSpinScript() : BrakingPenaltyScript(Stop(VehiclePenalties::FullStopSpin, 5, Traits::kYaw)) {}
};
REGISTER_CLASS(FullStopSpinScript, VehiclePenaltyScript);

}  // namespace palisk
