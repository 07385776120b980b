// What weapons, specials and turrets all shoot with.
#pragma once

#include "camera_audio/audio/Audio.h"
#include "combat/damage/HitData.h"
#include "engine/physics/Physics.h"

namespace palisk {

class ProjectileScript;

/// A prepared 3D sound that is simply silent when its clip is missing.
class WeaponSound {
public:
    static constexpr float kFarReach = 100;  // metres

    WeaponSound() = default;
    explicit WeaponSound(const Audio::SFX3D& prepared) : source(prepared.audioSource) {}
    WeaponSound(std::string_view name, Ref<SceneObject> emitter, float maxDistance = kFarReach)
        : WeaponSound(Audio::GetSFX3D(name, emitter, maxDistance)) {}

    void Play() const;
    /// At a slightly random pitch, so that a burst does not drone.
    void PlayVaried() const;
    void Stop() const;
    bool IsPlaying() const { return source && source->IsPlaying(); }

    /// Starts it as a loop at volume 0, for SetAudible to switch.
    void StartSilentLoop() const;
    /// Switching on also restarts a loop that stopped while its kart was a wreck.
    void SetAudible(bool on) const;

private:
    Ref<VirtualAudioSource_ClosestListenerOnly> source;
};

/// A fire point with its flash and sound. Its rays and shots pass through the kart that owns it.
struct Muzzle {
    static constexpr float kReach = 5000;  // metres

    Ref<SceneObject> fireDummy;  // z runs along the barrel
    Ref<SceneObject> owner;      // the kart's root, and the sender of every shot
    Ref<SceneObject> muzzleFlash;
    WeaponSound weaponSFX;

    Vec3 Position() const { return fireDummy->Position(); }
    Vec3 Forward() const { return fireDummy->Forward(); }

    /// A clone of the template under "Prefabs/", on the fire point; empty when there is none.
    Ref<SceneObject> Attach(std::string_view templatePath) const;
    /// From "Effects/MuzzleFlashes/".
    void AttachFlash(std::string_view name);

    /// Everything that shots can hit on that line, the nearest first.
    std::vector<RayHit> CastAll(const Ray& ray, float reach = kReach) const;
    RayHit Cast(const Ray& ray, float reach = kReach) const;
    /// An empty record when nothing lies that way.
    HitData Aim(Vec3 direction, float reach = kReach) const;

    /// Each may give nothing, as Projectiles::Create may.
    Ref<ProjectileScript> Launch(std::string_view projectile, Vec3 direction, const HitData& hitData) const;
    /// Along the barrel, turned by `spread` degrees about a random axis.
    Ref<ProjectileScript> Shoot(std::string_view projectile, float spread = 0, float reach = kReach) const;

    /// Plays the flash. Gives the light that was lent for it, if any.
    Ref<SceneObject> Flash(std::string_view lightFlash) const;
    /// Only the light, at the flash: nothing for "None".
    Ref<SceneObject> Light(std::string_view lightFlash) const;
};

}  // namespace palisk
