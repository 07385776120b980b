#pragma once

#include "kart/turrets/TurretScript.h"
#include "kart/weapons/ChargeBlast.h"

namespace palisk {

/// Charges for a second, then burns for a second; each charge is one round.
class LaserTurretScript : public TurretScript {
public:
    enum class States { Idle, Charge, Fire };
    States state = States::Idle;

private:
    void InitializeSpecific() override;
    void Fire(bool action) override;
    void Charge();
    void Burn();

    Muzzle muzzle;
    ChargeBlast blast;
    float percentage = 0;  // of a full charge
};

/// Must spin up before it fires.
class MiniGunTurretScript : public TurretScript {
    void InitializeSpecific() override;
    void Fire(bool action) override;

    Muzzle muzzle;
    Ref<SceneObject> barrel;
};

/// Fires from its barrels in turn, beginning with the second.
class RocketsTurretScript : public TurretScript {
    void InitializeSpecific() override;
    void Fire(bool action) override;

    std::vector<Muzzle> muzzles;
    std::size_t currentBarrel = 0;
};

}  // namespace palisk
