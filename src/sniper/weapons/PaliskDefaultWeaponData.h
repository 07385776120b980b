#pragma once

#include "camera_audio/audio/Audio.h"
#include "combat/damage/DamageData.h"
#include "sniper/weapons/PaliskWeaponData.h"

namespace palisk {

/// A weapon that fires projectiles, from each of its barrels in turn, and credits their kills to its player.
class PaliskDefaultWeaponData : public PaliskWeaponData {
public:
    float maxAngleOffset = 1;  // degrees of spread at accuracy 0
    float accuracy = 0;
    float scopeAccuracy = 1;
    std::string muzzleFlash = "None";
    std::string shell = "None";
    std::shared_ptr<SoundClip> fireSFX;

    struct Barrel {
        Ref<SceneObject> fireDummy;
        Ref<SceneObject> muzzleFlashObject;
        Audio::SFX3D sfx;
    };
    std::vector<Barrel> barrels;
    Ref<SceneObject> shellDummy;
    bool firstShot = true;  // it goes without spread
    int shotCounter = 0;

    void Destroy() override;
    bool UpdateWeapon(bool aFire, Vec3 aSourcePosition, Vec3 aTargetPosition, const HitData& aHitData) override;
    bool ProcessFire(bool aFireInput);
    void Fire(Vec3 aTargetPosition, const HitData& aHitData);
    void OnProjectileHit(const HitData& aHitData, const DamageData& aDamageData);
    void OnProjectileDestroyed(Ref<ProjectileScript> aProjectileScript);

private:
    void FitModel() override;
};

}  // namespace palisk
