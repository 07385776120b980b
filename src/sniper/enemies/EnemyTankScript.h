/*
 * Gives the common vehicle a turret that turns, a barrel that pitches and a gun that fires along
 * its muzzle, by filling in the base's Aim and Fight steps.
 */
#pragma once

#include "sniper/enemies/EnemyVehicleScript.h"

namespace palisk {

class EnemyTankScript : public EnemyVehicleScript {
public:
    EnemyTankScript() : EnemyVehicleScript("EnemyTank") {}

    Ref<SceneObject> turret, barrel, weapon, fireDummy, muzzleFlashObject;
    Audio::SFX3D sfxMain, sfxSub, tankDrivingSFX;

    void Initialize(std::shared_ptr<CharacterData> aCharacterData) override;
    bool Aim() override;
    void FireProjectile();
    Vec3 GetTargetDirection() const { return fireDummy->Forward(); }

private:
    void EnterState(std::string_view animationOverride) override;
    void Fight() override;
};

}  // namespace palisk
