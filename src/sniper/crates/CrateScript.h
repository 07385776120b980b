#pragma once

#include "combat/dynamics/DynamicData.h"
#include "engine/physics/Contact.h"
#include "sniper/crates/Crates.h"

namespace palisk {

class CrateParachuteScript;

/// Breaks by the rules of scenery: at the first shot, but never in a blast.
struct CrateData : DynamicData {
    explicit CrateData(Crates::Types kind = Crates::Types::Cash250) : type(kind) {
        health = 1;
        allowedDamageType = DamageTypes::Direct;
    }

    Crates::Types type;
};

/// Falls, opens its parachute and lands; a shot breaks it at any time. Child 0 is its body and child 1 the parachute.
class CrateScript : public Component, public IDamageable, public IContactListener {
public:
    enum class States { None, Hold, Falling, ParachuteOpen, FallingParachute, Landing, Landed };

    CrateData data;
    Vec3 targetPosition;
    Vec3 startPosition;
    bool skipDrop = false;
    float timeUntilParachute = 1.2f;  // seconds
    float maxFallingSpeed = 2;        // metres per second
    States state = States::None;
    Ref<CrateParachuteScript> parachuteScript;
    Ref<RigidBody> rigidBody;

    void Initialize(CrateData aCrateData, Vec3 aTargetPosition);
    void SetState(States aState);
    bool Damage(DamageData& aDamageData) override;
    bool Die(DamageData& aDamageData) override;
    void DestroyCrate();

private:
    void OnFrame() override;
    void OnContactBegin(const Contact&) override { SetState(States::Landing); }
    void OnParachuteOpened();
    void Brake();
};

}  // namespace palisk
