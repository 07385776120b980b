/*
 * Draws the charge and the beam of a blast weapon and applies the beam's damage. Initialize must
 * come first, since it finds the parts that the other methods show, scale and hide; the weapon
 * that owns the blast keeps the charge and passes it in.
 */
#include "kart/weapons/ChargeBlast.h"

#include "camera_audio/cameras/Cameras.h"
#include "combat/damage/Damage.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/utils/ObjectSearch.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {
namespace {

constexpr float kMissLength = 100;  // metres

/// The view of the kart that fires, else the first.
Ref<CameraScript> ViewerOf(const Muzzle& muzzle) {
    const Ref<VehicleScript> kart = muzzle.owner ? muzzle.owner->GetComponent<VehicleScript>() : nullptr;
    return kart && kart->cameraScript ? kart->cameraScript : Cameras::CurrentCameraScript();
}

}  // namespace

void ChargeBlast::Initialize(const Muzzle& muzzle, std::string_view kind) {
    const Ref<SceneObject> laserBlast = muzzle.Attach(fmt::format("Projectiles/{}Blast_Prefab", kind));
    charge = Utils::RequireChild(laserBlast, fmt::format("{}Charge", kind));
    // Looked up without insisting, as some kinds have no beam; Shine needs one.
    beam = laserBlast->FindDeep(fmt::format("{}Beam", kind));
    chargeSystem = Utils::RequireChild(laserBlast, "Charge_PS")->GetComponent<ParticleSystem>();
    chargeSystem->emission = true;
    Hide();
    muzzle.weaponSFX.StartSilentLoop();
    weaponShotSFX = WeaponSound(fmt::format("Weapons/{}Shot", kind), muzzle.fireDummy);
}

void ChargeBlast::ShowCharge(float percentage) const {
    charge->SetActive(true);
    // Once full, the size jumps between 1.01 and about 1.1 with each call.
    charge->SetLocalScale(Vec3(percentage < 1 ? percentage : 1 + Random::Range(10, 101) * 0.001f));
}

void ChargeBlast::Hide() const {
    charge->SetActive(false);
    if (beam) beam->SetActive(false);
}

void ChargeBlast::Shine(const Muzzle& muzzle, float width, float damage) const {
    const RayHit hit = muzzle.Cast(Ray(muzzle.Position(), muzzle.Forward()));
    beam->SetActive(true);
    // For a hit 40 m away the length is scaled to 40.
    beam->SetLocalScale({width, width, hit ? hit.distance : kMissLength});
    if (const Ref<CameraScript> viewer = ViewerOf(muzzle)) {
        beam->LookAt(viewer->Object()->Position(), viewer->Object()->Up());
        // Of the turn to the viewer only the roll is kept: the beam shows its face to the camera
        // but still points along the muzzle.
        beam->SetLocalEuler({0, 0, beam->LocalEuler().z});
    }
    if (hit) Damage::Object(muzzle.owner, hit.object, damage, DamageKind::Unknown);
}

}  // namespace palisk
