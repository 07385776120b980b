/*
 * Decides how each primary gun turns a held trigger into shots. The machine guns and the shotgun
 * change only Discharge and leave the timing to the base class. The minigun and the flamethrower
 * also override Fire, to drive loops and effects, and then pass the base a trigger of their own.
 */
#include "kart/weapons/PrimaryGuns.h"

#include "engine/particles/ParticleSystem.h"
#include "framework/textdata/SharedData.h"
#include "framework/utils/ObjectSearch.h"
#include "kart/weapons/VehicleWeaponsAmmo.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(MachineGunScript, VehicleWeaponScript);
REGISTER_CLASS(HeavyMachineGunScript, MachineGunScript);
REGISTER_CLASS(ShotGunScript, VehicleWeaponScript);
REGISTER_CLASS(MiniGunScript, VehicleWeaponScript);
REGISTER_CLASS(FlameThrowerScript, VehicleWeaponScript);

namespace {

constexpr float kMachineGunSpread = 0.15f;  // degrees
constexpr float kShotGunSpread = 4.5f;

// Each shot draws its own spread, but the sound and flash play once for the whole volley.
void Volley(const Muzzle& muzzle, const DravoWeaponData& weapon, int shots, float spread) {
    for (int i = 0; i < shots; ++i) muzzle.Shoot(weapon.projectile, spread);
    muzzle.weaponSFX.Play();
    muzzle.Flash(weapon.lightFlash);
}

}  // namespace

void MachineGunScript::Discharge() { Volley(FirstMuzzle(), data, 1, kMachineGunSpread); }

void ShotGunScript::Discharge() { Volley(FirstMuzzle(), data, data.ammoCost, kShotGunSpread); }

void MiniGunScript::InitializeSpecific() {
    // The text gives ticks: 10 become 0.333 seconds.
    charge = SharedData::shared["Weapons"]["MiniGun"]["charge"].I() / kWeaponTicksPerSecond;
    barrel = Object()->Require("MiniGunBarrel");
    const Ref<SceneObject> chargeObject = FirstMuzzle().Attach("Effects/MuzzleFlashes/MiniGunCharge_Prefab");
    chargeSystem = Utils::RequireChild(chargeObject, "Charge_PS")->GetComponent<ParticleSystem>();
    chargeSystem->emission = false;
    FirstMuzzle().weaponSFX.StartSilentLoop();
}

// Needs a call in every frame, also with the trigger up, or the barrel would not spin down. The
// charge moves by one second per second, and shots start once it is full. An empty pool counts as
// a released trigger.
void MiniGunScript::Fire(bool action) {
    const bool driven = action && Ammo().primaryAmmo > 0;
    currentCharge = MoveTowards(currentCharge, driven ? charge : 0, deltaTime);
    const bool firing = driven && currentCharge >= charge;
    chargeSystem->emission = driven && !firing;
    FirstMuzzle().weaponSFX.SetAudible(firing);
    VehicleWeaponScript::Fire(firing);
    // A charge of 0.333 turns the barrel at about 1920 degrees per second.
    barrel->Rotate(kForward * (currentCharge * rotationMultiplier * deltaTime));
}

// Plays no sound, since Fire switches the loop.
void MiniGunScript::Discharge() {
    FirstMuzzle().Shoot(data.projectile, kSpread);
    FirstMuzzle().Flash(data.lightFlash);
}

void FlameThrowerScript::Fire(bool action) {
    const bool burning = action && data.ammoCost < Ammo().primaryAmmo;
    if (burning && !previousAction) jet.PlayBurst();
    // Remembers the trigger and not the burning, so the burst sound needs a new press.
    previousAction = action;
    FirstMuzzle().weaponSFX.SetAudible(burning);
    VehicleWeaponScript::Fire(burning);
}

void FlameThrowerScript::OnLateFrame() {
    // The kart is unset until Initialize, which also prepares the jet.
    if (vehicleScript) jet.Burn(vehicleScript->Object()->Forward(), data.damage, deltaTime);
}

}  // namespace palisk
