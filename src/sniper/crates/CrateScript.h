#pragma once

#include "combat/damage/DamageData.h"
#include "engine/physics/Contact.h"
#include "sniper/crates/Crates.h"

namespace palisk {

class CrateParachuteScript;

struct CrateData {
    enum class DamageTypes { All, Direct, AreaDamage };

    Crates::Types type = Crates::Types::Cash250;
    bool hasHealth = true;
    bool destroyed = false;
    float health = 1;
    float sourceHealth = 0;
    float healthPercentage = 1;
    DamageTypes allowedDamageType = DamageTypes::Direct;

    void Initialize();
    bool DamageAllowed(DamageKind damageType) const;
    /// Takes the damage off; true when no health is left.
    bool SetHealth(const DamageData& aDamageData);
    void ResetHealth(bool aRevive);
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
