// Triggers that act on the karts that drive into them: once for each entry. Switching one off forgets everything.
#pragma once

#include "kart/penalties/IKartListener.h"
#include "vehicles/data/VehicleTypes.h"
#include "vehicles/effects/Skidmarks.h"

namespace palisk {

/// Gives a hit reaction. It spares its owner and shielded karts; nitro carries a kart through the mild reactions.
class VehiclePenalizerScript : public Component, public IKartListener {
public:
    enum class Types { Unlimited, Limited, TimeLimited };

    VehiclePenalties penalty = VehiclePenalties::None;
    float radius = 1;  // metres; only the fit writes it
    Ref<SphereCollider> sphereCollider;
    bool active = true;
    Types type = Types::Unlimited;
    int amount = 1;                  // entries left, penalized or not, when Limited
    float duration = 1;              // seconds left, when TimeLimited
    bool alwaysShowEffects = false;  // also for a kart that is spared
    std::string impact = "None";
    std::string wheelEffect = "None";
    bool forceSkidMarks = true;
    Skidmarks::Types skidMarkType = Skidmarks::Types::Default;
    bool approachSizeAndPosition = false;  // fits itself to its parent's mesh when it is created
    Event<> OnPenalized;

    /// With `ignoreNitroOnce`, nitro does not save the first kart.
    void SetOwner(Ref<VehicleScript> vehicle, bool ignoreNitroOnce);
    /// A yes uses up `ignoreNitroOnce`.
    bool CanPenalize(Ref<VehicleScript> vehicle);

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnKartEnter(Ref<VehicleScript> kart) override;
    void OnKartExit(Ref<VehicleScript> kart) override;
    void ShowEffects(const VehicleScript& kart) const;

    int sourceAmount = 0;
    float sourceDuration = 0;
    Karts penalizedVehicles;  // still inside
    Karts excludeVehicles;
    bool excludeNitroOnHit = false;
    Ref<VehicleScript> owner;
};
REFLECT_ENUM(VehiclePenalizerScript::Types, Unlimited, Limited, TimeLimited);

/// A boost pad.
class VehiclePowerizerScript : public Component, public IKartListener {
public:
    VehiclePowers power = VehiclePowers::None;
    std::string impact = "None";
    Ref<BoxCollider> boxCollider;
    Karts excludeVehicles;
    bool approachSizeAndPosition = false;  // fits itself and its box to its parent's mesh when it is created

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnKartEnter(Ref<VehicleScript> kart) override;
    void OnKartExit(Ref<VehicleScript> kart) override { std::erase(powerizedVehicles, kart); }

    Karts powerizedVehicles;  // still inside
};

}  // namespace palisk
