#pragma once

#include "sniper/enemies/EnemyVehicleScript.h"

namespace palisk {

/// The helicopter: salvos of its nose gun and of its rocket pods by turns.
class EnemyHindScript : public EnemyVehicleScript {
public:
    EnemyHindScript() : EnemyVehicleScript("EnemyHind") {}

    Ref<SceneObject> topRotor, rearRotor, gun, gunFireDummy, gunMuzzleFlashObject;
    std::vector<Ref<SceneObject>> rocketPods;
    Audio::SFX3D sfxGun, sfxRocket, helicopterSFX;
    Vec3 generalDirection;  // where the body faces

    void Initialize(std::shared_ptr<CharacterData> aCharacterData) override;
    bool Aim() override;
    void FireGunProjectile();
    void FireRocketProjectile();
    Vec3 GetTargetDirection() const { return gunFireDummy->Forward(); }

private:
    EnemyHindData& Hind() const { return Record<EnemyHindData>(); }
    void EnterState(std::string_view animationOverride) override;
    void OnFrame() override;
    void Fight() override;
    void Fly();
    void StartSalvo();
    void EndSalvo();
    void FireFrom(Ref<SceneObject> muzzle, const std::string& projectile);
};

}  // namespace palisk
