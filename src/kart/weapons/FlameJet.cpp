/*
 * Turns a particle effect into a weapon: EmitFlame adds flames, and Burn later tests each living
 * one against the world and deals the damage. Initialize must come first, since both work on the
 * effect that it attaches.
 */
#include "kart/weapons/FlameJet.h"

#include "combat/damage/Damage.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/extensions/ObjectExtensions.h"

namespace palisk {

namespace {
constexpr float kLookAhead = 0.1f;  // metres that a frame's ray overlaps the next
}

void FlameJet::Initialize(const Muzzle& nozzle) {
    muzzle = nozzle;
    flameThrowerFlames = muzzle.Attach("Effects/Projectiles/FlameThrowerFlames_Prefab");
    // The effect must not emit by itself, or flames would appear without a shot.
    ObjectExtensions::SetEmissionInChildren(flameThrowerFlames, false);
    system = flameThrowerFlames->Child(0)->GetComponent<ParticleSystem>();
    muzzle.weaponSFX.StartSilentLoop();
    weaponBurstSFX = WeaponSound("Weapons/FlamethrowerBurst", muzzle.fireDummy);
}

void FlameJet::EmitFlame() const { ObjectExtensions::EmitInChildren(flameThrowerFlames, 1); }

void FlameJet::Burn(Vec3 direction, float damage, float deltaTime) const {
    // Damage may set off anything, so it waits until the particles have been left alone.
    std::vector<Ref<SceneObject>> burnt;
    for (Particle& flame : system->Particles()) {
        if (flame.remainingLifetime <= 0) continue;
        // A flame at 20 metres per second in a frame of 0.05 seconds looks 1.1 metres ahead.
        const RayHit hit = muzzle.Cast(Ray(flame.position, direction), Length(flame.velocity) * deltaTime + kLookAhead);
        if (!hit) continue;
        flame.remainingLifetime = -1;
        burnt.push_back(hit.object);
    }
    // Something touched by three flames is listed three times, and takes the damage three times.
    for (const Ref<SceneObject>& victim : burnt) Damage::Object(muzzle.owner, victim, damage, DamageKind::Unknown);
}

}  // namespace palisk
