/*
 * Carries the weapons that store a charge while the trigger is held. Fire either charges or passes
 * to Release, which by default discharges a full charge and drops a partial one. The laser
 * replaces Release to burn its charge down over many frames; the rail gun and the energy gun keep
 * it and supply their own Discharge.
 */
#include "kart/weapons/ChargedWeapons.h"

#include "combat/damage/Damage.h"
#include "combat/projectiles/Projectiles.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/flow/ChallengeData.h"
#include "kart/weapons/VehicleWeaponsAmmo.h"

namespace palisk {

REGISTER_CLASS(ChargedWeaponScript, VehicleWeaponScript);
REGISTER_CLASS(LaserScript, ChargedWeaponScript);
REGISTER_CLASS(RailGunScript, ChargedWeaponScript);
REGISTER_CLASS(EnergyGunScript, ChargedWeaponScript);

namespace {
constexpr float kRailDamage = 2500;
constexpr float kRailShortest = 150;  // metres of beam
constexpr float kRailWidth = 0.4f;
constexpr float kRailThinnest = 0.01f;
constexpr float kRailFade = 0.9f;   // of the width, each frame
constexpr float kRingSpacing = 10;  // metres
}  // namespace

void ChargedWeaponScript::Fire(bool action) {
    if (state == States::Idle) {
        blast.charge->SetActive(false);
    } else {
        blast.ShowCharge(percentage);
    }
    // After a shot the trigger is ignored until Release has gone back to Idle, so holding it
    // cannot cut a laser's burn short.
    if (!action || state == States::Fire) {
        FirstMuzzle().weaponSFX.SetAudible(false);
        blast.chargeSystem->emission = false;
        return Release();
    }
    state = States::Charge;
    // Without the ammunition the state is Charge but the percentage does not grow, so letting go
    // from 0 just leads back to Idle.
    if (Ammo().primaryAmmo <= data.ammoCost) return;
    previousAction = true;
    FirstMuzzle().weaponSFX.SetAudible(true);
    blast.chargeSystem->emission = true;
    Time::CountUp(percentage, 1.0f, deltaTime / chargeTime);
}

void ChargedWeaponScript::Release() {
    const bool isFull = std::exchange(percentage, 0.0f) >= 1;
    state = isFull ? States::Fire : States::Idle;
    if (!isFull) return;
    BeginDischarge(data.ammoCost);
    Discharge();
}

void ChargedWeaponScript::BeginDischarge(int cost) {
    // The flag is set only while charging, so the laser, which calls this in each frame of a burn,
    // pays and sounds once.
    if (!std::exchange(previousAction, false)) return;
    blast.weaponShotSFX.Play();
    Ammo().CanFire(data.type, cost);
}

void ChargedWeaponScript::Reset() {
    blast.Hide();
    percentage = 0;
    state = States::Idle;
    FirstMuzzle().weaponSFX.SetAudible(false);
}

void ChargedWeaponScript::OnDisable() {
    // Reset reaches into the blast, whose parts are empty until InitializeSpecific has run.
    if (blast.charge) Reset();
}

void LaserScript::Release() {
    if (percentage <= 0) {
        state = States::Idle;
        return blast.Hide();
    }
    state = States::Fire;
    // Only the first frame of a burn pays, before the percentage has begun to fall: half a charge
    // at a cost of 25 takes 12.
    BeginDischarge(int(percentage * data.ammoCost));
    // Both the length of the burn and its strength follow the charge, so half a charge does about
    // a quarter of the damage.
    blast.Shine(FirstMuzzle(), percentage, data.damage * percentage * Time::Scale());
    Time::CountDown(percentage, deltaTime);
}

void RailGunScript::InitializeSpecific() {
    ChargedWeaponScript::InitializeSpecific();
    rings = FirstMuzzle().Attach("Projectiles/RailGunRings_Prefab")->Child(0)->GetComponent<ParticleSystem>();
}

void RailGunScript::Fire(bool action) {
    // Comes before the base call, so a new beam is not thinned in the frame that fires it.
    FadeBeam();
    ChargedWeaponScript::Fire(action);
}

void RailGunScript::FadeBeam() {
    const Ref<SceneObject> beam = blast.beam;
    if (!beam->IsActiveSelf()) return;
    // At a time scale of 1 it takes 36 frames to get from 0.4 to below the limit.
    const float width = beam->LocalScale().y * std::pow(kRailFade, Time::Scale());
    beam->SetLocalScale({width, width, beam->LocalScale().z});
    if (width > kRailThinnest) return;
    beam->SetActive(false);
    TransformExtensions::ResetToParent(beam, FirstMuzzle().fireDummy);
}

void RailGunScript::Discharge() {
    using SubTypes = Challenges::SubTypes;
    const SubTypes subType = Challenges::challengeData->subType;
    const float currentDamage = subType == SubTypes::Boss || subType == SubTypes::Credits ? data.damage : kRailDamage;

    const Muzzle& muzzle = FirstMuzzle();
    const Ray ray(muzzle.Position(), muzzle.Forward());
    float maxDistance = kRailShortest;
    for (const RayHit& hit : muzzle.CastAll(ray)) {
        // A hit at 180 m lengthens the beam to 180; with none beyond 150 it stays at 150.
        maxDistance = std::max(maxDistance, hit.distance);
        Damage::Object(muzzle.owner, hit.object, currentDamage, DamageKind::Unknown);
    }
    LayRings(maxDistance);

    // It stays where it was fired while the kart drives on.
    blast.beam->SetActive(true);
    blast.beam->SetParent(Projectiles::Ensure().Object());
    blast.beam->SetPose(ray.origin, LookRotation(ray.direction));
    blast.beam->SetLocalScale({kRailWidth, kRailWidth, maxDistance});
}

void RailGunScript::LayRings(float maxDistance) {
    const Muzzle& muzzle = FirstMuzzle();
    // For 150 m this lays 15 rings, from 0 to 140 m.
    for (int i = 0; i < int(maxDistance / kRingSpacing); ++i) {
        rings->EmitAt(muzzle.Position() + muzzle.Forward() * (kRingSpacing * i));
    }
    // They fade one after another, from the muzzle outwards.
    const std::span<Particle> ringParticles = rings->Particles();
    for (std::size_t k = 0; k < ringParticles.size(); ++k) {
        // Of 15 particles the first is left 1 s and the last about 1.47 s.
        ringParticles[k].remainingLifetime = 1 + 0.5f * k / ringParticles.size();
    }
}

void RailGunScript::OnDestroy() {
    // A fired beam hangs under the projectiles' object, so it would not go with the weapon.
    if (blast.beam) blast.beam->Destroy();
}

}  // namespace palisk
