/*
 * Implements the secondary weapons that need more than the plain shot of the base class. Magazine
 * weapons size the kart's secondary slot when they are initialised. Mines and turrets replace
 * Discharge, while caltrops replace Fire, because one shot is spread over many frames.
 */
#include "kart/weapons/SecondaryWeapons.h"

#include "combat/projectiles/ProjectileScript.h"
#include "framework/textdata/SharedData.h"
#include "kart/turrets/Turrets.h"
#include "kart/weapons/VehicleWeaponsAmmo.h"

namespace palisk {

REGISTER_CLASS(RocketLauncherScript, VehicleWeaponScript);
REGISTER_CLASS(MissileLauncherScript, VehicleWeaponScript);
REGISTER_CLASS(CargoRocketsScript, VehicleWeaponScript);
REGISTER_CLASS(GrenadeLauncherScript, VehicleWeaponScript);
REGISTER_CLASS(HomingMissilesScript, VehicleWeaponScript);
REGISTER_CLASS(StrikerLauncherScript, VehicleWeaponScript);
REGISTER_CLASS(FuelAirRPGsScript, VehicleWeaponScript);
REGISTER_CLASS(MineLayerScript, VehicleWeaponScript);
REGISTER_CLASS(CaltropDeployerScript, VehicleWeaponScript);
REGISTER_CLASS(LaserDeployerScript, VehicleWeaponScript);
REGISTER_CLASS(MiniGunDeployerScript, VehicleWeaponScript);
REGISTER_CLASS(RocketsDeployerScript, VehicleWeaponScript);

namespace {

constexpr float kDropReach = 2;         // metres to the road
constexpr float kCaltropForce = 5000;   // newtons
constexpr float kTurretSetBack = 0.5f;  // metres behind the fire point

// Down is the muzzle's own, so it tilts with the kart. The record is empty when nothing lies
// within 2 metres.
HitData RoadUnder(const Muzzle& muzzle) { return muzzle.Aim(-muzzle.fireDummy->Up(), kDropReach); }

void Announce(const Muzzle& muzzle, const DravoWeaponData& weapon) {
    muzzle.weaponSFX.Play();
    muzzle.Flash(weapon.lightFlash);
}

}  // namespace

void MagazineWeaponScript::InitializeSpecific() {
    // A cost of 5 and 20 shots ask for a slot of 100.
    Ammo().SetAmmo(WeaponGroup::Secondary, data.ammoCost * shotsPerSlot);
}

void MineLayerScript::Discharge() {
    const HitData road = RoadUnder(FirstMuzzle());
    FirstMuzzle().Launch(data.projectile, road.normal, road);
    Announce(FirstMuzzle(), data);
}

void CaltropDeployerScript::InitializeSpecific() {
    sourceAmount = SharedData::shared["Weapons"]["CaltropDeployer"]["amount"].I();
    // The base call is still needed, as it sizes the slot.
    MagazineWeaponScript::InitializeSpecific();
}

void CaltropDeployerScript::Fire(bool action) {
    // While a burst runs the base sees a released trigger, which clears its wait and takes no
    // ammo. Ammo is thus asked for once per burst: an amount of 3 drops three caltrops about 0.05
    // seconds apart, even if the trigger is let go.
    if (ShotIsDue(action && amount == 0)) amount = sourceAmount;
    if (amount == 0) return;
    if (!Time::CountDown(delay, deltaTime)) return;
    delay = sourceDelay;
    --amount;
    DropCaltrop();
}

void CaltropDeployerScript::DropCaltrop() {
    const Muzzle& muzzle = FirstMuzzle();
    const Ref<ProjectileScript> caltrop = muzzle.Launch(data.projectile, kDown, RoadUnder(muzzle));
    if (const Ref<RigidBody> body = caltrop ? caltrop->GetComponent<RigidBody>() : nullptr) {
        Vec3 toss = muzzle.fireDummy->Up();
        // With up at (0, 1, 0), an x of 1 normalises to about (0.71, 0.71, 0), a throw at 45
        // degrees. Normalising keeps the force the same for every angle.
        toss.x = Random::Range(-100, 101) * 0.01f;
        body->AddForce(Normalized(toss) * kCaltropForce);
    }
    Announce(muzzle, data);
}

void TurretDeployerScript::Discharge() {
    const Muzzle& muzzle = FirstMuzzle();
    // Uses the world's down and the full default reach, unlike RoadUnder.
    const HitData ground = muzzle.Aim(kDown);
    const Vec3 place = muzzle.Position() - muzzle.owner->Forward() * kTurretSetBack;
    Turrets::AddTurret(data.turret, place, ground.normal, ground, ground.sceneObject, muzzle.owner);
    Announce(muzzle, data);
}

}  // namespace palisk
