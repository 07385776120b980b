#pragma once

#include "camera_audio/audio/Audio.h"
#include "sniper/enemies/EnemySoldierScript.h"

namespace palisk {

/// A soldier with a gun. At the end of his path he fires bursts, takes cover and fires again.
class EnemyInfantryScript : public EnemySoldierScript {
public:
    Ref<SceneObject> weapon, fireDummy, shellDummy, muzzleFlashObject;
    Audio::SFX3D sfx;
    bool explode = false;  // the last hit blows the body apart

    void Initialize(std::shared_ptr<CharacterData> aCharacterData) override;
    void UpdateState() override;
    void HandleAnimationEvent(EnemyAnimationEventScript::Events anEvent) override;
    bool Damage(DamageData& aDamageData) override;
    bool Die(DamageData& aDamageData) override;
    void DestroyEnemy(bool aDelay) override;

    virtual void FireProjectile();
    Vec3 GetTargetDirection() const;

protected:
    /// A sound's name, and how many numbered variants it has.
    struct Sound {
        const char* name;
        int variants = 0;
    };
    enum class HeadShots { Never, Direct, Any };
    /// What sets the kinds apart. The defaults are the rifleman's.
    struct Traits {
        const char* muzzleFlash = "SimpleGunMuzzleFlash_Prefab";
        Sound gun{"Weapons/SubMachineGun", 3};
        bool gunLoops = false;
        Sound hitVoice{"Voices/EnemyHit", 5};
        Sound deathVoice{"Voices/EnemyDeath", 3};
        HeadShots headShots = HeadShots::Direct;
        bool cheers = true;
        bool corpseCanBeHit = true;
    };

    explicit EnemyInfantryScript(const Traits& ofKind) : traits(ofKind) {}
    void EnterState(std::string_view animationOverride) override;
    EnemyInfantryData& Infantry() const { return Record<EnemyInfantryData>(); }
    void Shoot(Vec3 direction);

private:
    void UpdateBurst();
    void Say(Sound voice);
    void LoseHead();

    const Traits traits;
};

class EnemyGunnerScript : public EnemyInfantryScript {
public:
    EnemyGunnerScript();
};

class EnemyRPGScript : public EnemyInfantryScript {
public:
    EnemyRPGScript();
};

/// His scope glints before he fires.
class EnemySniperScript : public EnemyInfantryScript {
public:
    EnemySniperScript();

    Ref<SceneObject> signalDummy;

    void Initialize(std::shared_ptr<CharacterData> aCharacterData) override;
    void HandleAnimationEvent(EnemyAnimationEventScript::Events anEvent) override;
};

/// His gun roars through a whole burst, he never takes cover, and his head is as hard as the rest of him.
class EnemyJuggernautScript : public EnemyInfantryScript {
public:
    EnemyJuggernautScript();

    void FireProjectile() override;

private:
    void EnterState(std::string_view animationOverride) override;
    void SetFiring(bool on);
};

}  // namespace palisk
