/*
 * Gives weapons their sounds, aimed rays, shots and flashes. Shoot picks a direction, Aim finds
 * what lies that way through Cast, and Launch creates the projectile with that record. The owner
 * is optional: when set, its own parts are left out of the rays, and shots are kept from colliding
 * with it.
 */
#include "kart/weapons/Muzzle.h"

#include "combat/RecordTable.h"
#include "combat/lights/Lights.h"
#include "combat/projectiles/Projectiles.h"
#include "framework/extensions/AudioSourceExtensions.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/resources/Loader.h"

namespace palisk {

namespace {
constexpr float kPitchVariance = 0.15f;
}

void WeaponSound::Play() const {
    if (source) source->Play();
}

void WeaponSound::PlayVaried() const {
    if (source) AudioSourceExtensions::PlayVariance(source, kPitchVariance);
}

void WeaponSound::Stop() const {
    if (source) source->Stop();
}

void WeaponSound::StartSilentLoop() const {
    if (!source) return;
    source->SetLoop(true);
    // Muted before it starts, so that nothing is heard until SetAudible.
    source->SetVolume(0);
    source->Play();
}

// Switching off mutes the loop but leaves it running, so this can be called in every frame.
void WeaponSound::SetAudible(bool on) const {
    if (!source) return;
    source->SetVolume(on ? 1 : 0);
    if (on && !source->IsPlaying()) source->Play();
}

Ref<SceneObject> Muzzle::Attach(std::string_view templatePath) const {
    return Loader::AttachTemplate(templatePath, fireDummy);
}

// Expects a real name; AddMuzzle checks for that before calling.
void Muzzle::AttachFlash(std::string_view name) {
    muzzleFlash = Attach(fmt::format("Effects/MuzzleFlashes/{}_Prefab", name));
}

std::vector<RayHit> Muzzle::CastAll(const Ray& ray, float reach) const {
    std::vector<RayHit> hits = Physics::RaycastAll(ray, reach, Projectiles::layerMask);
    if (owner) std::erase_if(hits, [&](const RayHit& hit) { return hit.object->IsUnder(owner); });
    return hits;
}

// One plain ray settles most cases. The list of all hits is gathered only when the kart itself is
// nearest, and taking its front relies on the order of CastAll: with the own bumper at 1 metre and
// a wall at 8, the wall is returned.
RayHit Muzzle::Cast(const Ray& ray, float reach) const {
    const RayHit nearest = Physics::Raycast(ray, reach, Projectiles::layerMask);
    if (!nearest || !owner || !nearest.object->IsUnder(owner)) return nearest;
    const std::vector<RayHit> others = CastAll(ray, reach);
    return others.empty() ? RayHit() : others.front();
}

HitData Muzzle::Aim(Vec3 direction, float reach) const {
    const RayHit hit = Cast(Ray(Position(), direction), reach);
    return hit ? Projectiles::RayCastHitToHitData(hit) : HitData();
}

Ref<ProjectileScript> Muzzle::Launch(std::string_view projectile, Vec3 direction, const HitData& hitData) const {
    const auto shot = Projectiles::Create(projectile, Position(), direction, hitData, hitData.sceneObject, owner);
    // Without an owner there is nothing to ignore, as Launch may also be used by a muzzle that has
    // no kart.
    if (!shot || !owner) return shot;
    // A kart is hurt by whatever it touches, and would run into its own grenades.
    for (const Ref<Collider>& collider : shot->Object()->GetComponents<Collider>()) {
        Physics::IgnoreCollision(collider, owner->GetComponent<Collider>());
    }
    return shot;
}

Ref<ProjectileScript> Muzzle::Shoot(std::string_view projectile, float spread, float reach) const {
    // The axis is random too, so `spread` is the largest deviation: an axis square to the barrel
    // gives all of it, one along the barrel none. The same direction goes to Aim and Launch, so
    // that the hit record fits the flight.
    const Vec3 direction = spread > 0 ? AngleAxis(spread, Random::OnUnitSphere()) * Forward() : Forward();
    return Launch(projectile, direction, Aim(direction, reach));
}

Ref<SceneObject> Muzzle::Flash(std::string_view lightFlash) const {
    if (muzzleFlash) ObjectExtensions::PlayInChildren(muzzleFlash);
    return Light(lightFlash);
}

Ref<SceneObject> Muzzle::Light(std::string_view lightFlash) const {
    // Without a flash object the light goes to the bare fire point.
    return IsNamed(lightFlash) ? Lights::AddLightFlash(lightFlash, muzzleFlash ? muzzleFlash : fireDummy) : nullptr;
}

}  // namespace palisk
