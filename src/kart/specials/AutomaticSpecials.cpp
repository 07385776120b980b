/*
 * Runs the special weapons that fire by themselves once active. The common update counts down the
 * duration and discharges when a shot is due; the guns instead keep a timer each, and the barrels
 * end with their ammunition, not with time. The flamer has a jet that burns in the late frame.
 * Each class that moves, plays or uses up something puts it back in Deactivate, after the base
 * class has done its part.
 */
#include "kart/specials/AutomaticSpecials.h"

#include "combat/dynamics/DynamicScript.h"
#include "combat/dynamics/Dynamics.h"
#include "combat/projectiles/kinds/GuidedProjectiles.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/extensions/Vector3Extensions.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(AutoGunsScript, SpecialWeaponScript);
REGISTER_CLASS(BarrelLauncherScript, SpecialWeaponScript);
REGISTER_CLASS(RearStrikerScript, SpecialWeaponScript);
REGISTER_CLASS(FlamerScript, SpecialWeaponScript);

namespace {
constexpr const char* kGunReferences[] = {"Left", "LeftBack", "Right", "RightBack"};
constexpr float kGunRange = 100;      // metres
constexpr float kGunSoundReach = 35;  // metres
constexpr float kGunTurnShare = 0.45f;
constexpr float kStrikerDive = 300;  // degrees per second
}  // namespace

void AutomaticSpecialScript::UpdateActive() {
    CountDuration();
    if (ShotIsDue(true)) Discharge();
}

// Returns the projectile so that a caller can still adjust it, as RearStrikerScript does with the
// turning speed.
Ref<ProjectileScript> AutomaticSpecialScript::Shoot() {
    const Muzzle& muzzle = FirstMuzzle();
    muzzle.weaponSFX.Play();
    muzzle.Flash(data.lightFlash);
    return muzzle.Shoot(data.projectile);
}

void AutoGunsScript::InitializeSpecific() {
    SpecialWeaponScript::InitializeSpecific();
    // The model must have a part for each name, such as PanzerTruckLeftGun, with a child that
    // serves as the muzzle, and a location part named after the gun.
    for (const char* reference : kGunReferences) {
        Gun gun;
        gun.object = Part(fmt::format("PanzerTruck{}Gun", reference));
        gun.location = Part(gun.object->name + "Location");
        gun.sourceRotation = gun.object->LocalRotation();
        gun.muzzle = MuzzleAt(gun.object->Child(0));
        gun.muzzle.AttachFlash("AutoGunMuzzleFlash");
        gun.muzzle.weaponSFX = WeaponSound("Weapons/MachineGun", gun.muzzle.fireDummy, kGunSoundReach);
        // The size is read before the gun is added, so it is the gun's index: the first waits the
        // full time, the fourth three ticks less.
        gun.rof = data.rof - guns.size() / kWeaponTicksPerSecond;  // so that they take turns
        guns.push_back(gun);
    }
}

void AutoGunsScript::UpdateActive() {
    CountDuration();
    for (Gun& gun : guns) Work(gun);
}

// A kart in range goes before scenery, even when the scenery is nearer. Scenery is sought from the
// gun's location part, and an empty result sends the gun back to rest.
std::optional<Vec3> AutoGunsScript::TargetPosition(const Gun& gun) const {
    const Vec3 position = gun.object->Position();
    if (const auto kart = Vehicles::GetTargetInRange(kGunRange, vehicleScript, position))
        return kart->data->boundsCenter;
    if (const auto scenery = Dynamics::GetClosestTargetAutoGuns(position, gun.location))
        return scenery->data.boundsCenter;
    return {};
}

void AutoGunsScript::Work(Gun& gun) {
    const std::optional<Vec3> target = TargetPosition(gun);
    // Each call covers 45% of what is left, so a gun turned by 40 degrees goes to about 22 and
    // then 12. The timer stands still meanwhile and goes on from there at the next target.
    if (!target)
        return gun.object->SetLocalRotation(Lerp(gun.object->LocalRotation(), gun.sourceRotation, kGunTurnShare));
    TransformExtensions::TurnTowards(gun.object, *target, kGunTurnShare);
    if (!Time::CountDown(gun.rof, deltaTime)) return;
    // Reloads from sourceRof, not from data.rof, so the staggered first wait is used just once.
    gun.rof = data.sourceRof;
    gun.muzzle.Shoot(data.projectile);
    gun.muzzle.weaponSFX.PlayVaried();
    gun.muzzle.Flash(data.lightFlash);
}

void AutoGunsScript::Deactivate() {
    SpecialWeaponScript::Deactivate();
    // Sets the guns straight at once, where Work would ease them back over several calls.
    for (const Gun& gun : guns) gun.object->SetLocalRotation(gun.sourceRotation);
}

void BarrelLauncherScript::InitializeSpecific() {
    SpecialWeaponScript::InitializeSpecific();
    UseSound("Weapons/ProjectileClunk");
}

// Doesn't count the duration, so the last barrel is what ends it: with 3 barrels, the third shot
// brings the count to 0. It must therefore start with at least 1.
void BarrelLauncherScript::UpdateActive() {
    if (!ShotIsDue(true)) return;
    Shoot();
    if (--ammo == 0) Deactivate();
}

void BarrelLauncherScript::Deactivate() {
    SpecialWeaponScript::Deactivate();
    // Refills for the next activation; left at 0, the count would go negative and never meet the
    // check for the last barrel.
    ammo = sourceAmmo;
}

void RearStrikerScript::InitializeSpecific() {
    SpecialWeaponScript::InitializeSpecific();
    UseSound("Weapons/StrikerLauncher");
}

// Scatters the shots by moving the muzzle's dummy before Shoot: up to half a unit sideways and up
// to 10 degrees about its x axis. Both values replace the former ones, so the scatter doesn't
// build up from shot to shot.
void RearStrikerScript::Discharge() {
    using Vector3Extensions::SetX;
    const Ref<SceneObject> fireDummy = FirstMuzzle().fireDummy;
    fireDummy->SetLocalPosition(SetX(fireDummy->LocalPosition(), Random::InUnitSphere().x * 0.5f));
    fireDummy->SetLocalEuler(SetX(fireDummy->LocalEuler(), float(Random::Range(-10, 10))));
    // The cast gives null for another kind of projectile, which then keeps its own turning speed.
    if (const auto strikerScript = Shoot().As<StrikerScript>()) strikerScript->rotateSpeed = kStrikerDive;
}

void FlamerScript::InitializeSpecific() {
    SpecialWeaponScript::InitializeSpecific();
    UseSound("Weapons/FlameThrower");
    jet.Initialize(FirstMuzzle());
}

// The sound and the burst start together here, and Deactivate has to stop both.
void FlamerScript::Activate() {
    SpecialWeaponScript::Activate();
    FirstMuzzle().weaponSFX.SetAudible(true);
    jet.PlayBurst();
}

void FlamerScript::Deactivate() {
    SpecialWeaponScript::Deactivate();
    FirstMuzzle().weaponSFX.Stop();
    jet.StopBurst();
}

void FlamerScript::OnLateFrame() {
    // Burns to the rear, against the kart's forward direction. Without a kart there is no
    // direction to take, so nothing happens.
    if (vehicleScript) jet.Burn(-vehicleScript->Object()->Forward(), data.damage, deltaTime);
}

}  // namespace palisk
