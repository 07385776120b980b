#pragma once

#include "combat/damage/DamageData.h"
#include "kart/turrets/TurretData.h"
#include "kart/weapons/Muzzle.h"

namespace palisk {

class VehicleScript;

/// Base of the ground turrets: a loose body that turns to the first other kart in range and fires at it. It dies when
/// its health is gone, or soon after a kart runs into it. Its template's first child is the mesh that collides.
class TurretScript : public Component, public IDamageable, public IContactListener {
public:
    TurretData data;
    Ref<VehicleScript> vehicleScript;  // the kart that set it down
    Ref<VehicleScript> targetVehicleScript;
    bool active = true;
    Ref<SceneObject> lastCollidedBy;

    void Initialize(TurretData turretData);
    virtual void SetActive(bool state);
    void DestroyTurret();

    bool Damage(DamageData& damageData) override;
    bool Die(DamageData& damageData) override;

protected:
    /// Must set `turret`.
    virtual void InitializeSpecific() = 0;
    /// Every frame; `action` while it has a target.
    virtual void Fire(bool action) = 0;

    /// At the named part, with a prepared sound.
    Muzzle MakeMuzzle(std::string_view part, std::string_view sound) const;
    /// Counts the pause down. True, with the round spent and the next pause begun, when it may shoot.
    bool ShotIsDue();

    Ref<SceneObject> turret;      // the part that turns
    Ref<SceneObject> lightFlash;  // lent for the last shot
    float deltaTime = 0;

private:
    void OnFrame() override;
    void OnDestroy() override { Leave(); }
    void OnContactBegin(const Contact& contact) override;
    void UpdateSpecific();
    void Leave();
};

}  // namespace palisk
