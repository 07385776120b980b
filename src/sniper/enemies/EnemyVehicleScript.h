#pragma once

#include "camera_audio/audio/Audio.h"
#include "sniper/characters/Wear.h"
#include "sniper/enemies/EnemyScript.h"

namespace palisk {

/// A machine that aims and fires whether it moves or not, flashes when hit, and ends as a wreck.
class EnemyVehicleScript : public EnemyScript {
public:
    using DamageStates = Wear::DamageStates;

    Ref<SceneObject> main;
    bool targetInSight = false;
    HitData hitData;  // of the last aim
    Wear wear;

    std::vector<Ref<class Renderer>> hitRenderers;
    std::shared_ptr<Material> sourceMaterial, hitMaterial;
    bool hit = false;
    float hitMaterialDuration = 0.07f;  // seconds left of the flash
    float sourceHitMaterialDuration = hitMaterialDuration;

    void Initialize(std::shared_ptr<CharacterData> aCharacterData) override;
    bool Damage(DamageData& aDamageData) override;
    bool Die(DamageData& aDamageData) override;

    /// Turns the gun a little further; true when it is on target.
    virtual bool Aim() = 0;
    void SetDamageState(float aHealthPercentage) { wear.SetDamageState(aHealthPercentage); }
    void SetHitEffect() { ShowHit(true); }
    void ResetHitEffect() { ShowHit(false); }
    void UpdateHitEffect();

protected:
    /// The name of its body, with which those of its hit material, wreck and explosion begin.
    explicit EnemyVehicleScript(std::string name) : bodyName(std::move(name)) {}

    void EnterState(std::string_view animationOverride) override;
    void OnFrame() override;
    void OnDestroy() override;
    /// Every frame until the mission is over; `targetInSight` is current.
    virtual void Fight() = 0;

    /// These sounds end with the vehicle.
    Audio::SFX3D PrepareSound(std::string_view name, Ref<SceneObject> emitter);
    Audio::SFX3D StartEngine(std::string_view name, float volume);
    /// Whether the gun is this near to the line to the target, and anything lies in front of its muzzle.
    bool IsLinedUp(Ref<SceneObject> muzzle, float degreesOff);

private:
    void ShowHit(bool on);

    const std::string bodyName;
    std::vector<Audio::SFX3D> sounds;
};

}  // namespace palisk
