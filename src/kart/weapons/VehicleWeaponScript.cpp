/*
 * Holds what the weapons share: loading a record, finding the fire points and timing the shots.
 * Initialize must run before anything else; OnFrame then stores the frame's time and calls
 * UpdateSpecific. Fire asks ShotIsDue and, if it agrees, calls Discharge, so a subclass can
 * replace the timing or the shot alone.
 */
#include "kart/weapons/VehicleWeaponScript.h"

#include "combat/RecordTable.h"
#include "framework/game/Game.h"
#include "framework/textdata/ParseUtils.h"
#include "framework/textdata/SharedData.h"
#include "kart/weapons/DravoWeapons.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(WeaponBaseScript, Component);
REGISTER_CLASS(VehicleWeaponScript, WeaponBaseScript);
REGISTER_CLASS(WeaponScript, WeaponBaseScript);

namespace {
constexpr int kMostMuzzles = 10;
constexpr float kSoundNear = 15;  // metres
constexpr float kSoundFar = 50;
}  // namespace

// The order matters: LoadData needs the name, AddMuzzle needs the kart and the record, and
// InitializeSpecific may use all of them.
void WeaponBaseScript::Initialize(Ref<VehicleScript> kart, std::string_view name) {
    vehicleScript = kart;
    weaponName = name;
    data = LoadData();
    data.Initialize();

    const Ref<SceneObject> only = Object()->FindDeep(weaponName + "Fire_Dummy");
    // A single fire point may go without a number; otherwise counting starts at 1. Missing numbers
    // are skipped.
    AddMuzzle(only ? only : Object()->FindDeep(weaponName + "Fire1_Dummy"));
    for (int n = 2; n <= kMostMuzzles; ++n) AddMuzzle(Object()->FindDeep(fmt::format("{}Fire{}_Dummy", name, n)));
    InitializeSpecific();
}

Muzzle WeaponBaseScript::MuzzleAt(Ref<SceneObject> fireDummy) const {
    Muzzle muzzle;
    muzzle.fireDummy = fireDummy;
    if (vehicleScript) muzzle.owner = vehicleScript->Object();
    return muzzle;
}

void WeaponBaseScript::AddMuzzle(Ref<SceneObject> fireDummy) {
    if (!fireDummy) return;
    Muzzle& muzzle = muzzles.emplace_back(MuzzleAt(fireDummy));
    muzzle.weaponSFX = WeaponSound(Audio::GetSFX3D("Weapons/" + data.name, fireDummy, 1, 0, kSoundNear, kSoundFar));
    if (IsNamed(data.muzzleFlash)) muzzle.AttachFlash(data.muzzleFlash);
}

void WeaponBaseScript::OnFrame() {
    // An empty name means that Initialize has not run yet.
    if (Game::state.paused || weaponName.empty()) return;
    deltaTime = Time::Delta();
    UpdateSpecific();
}

void WeaponBaseScript::Fire(bool action) {
    if (ShotIsDue(action)) Discharge();
}

// Letting go clears the wait, so a new press can fire at once. Ammo is asked for after the
// countdown has run out, and a refusal leaves the countdown at its end, so the next call tries
// again.
bool WeaponBaseScript::ShotIsDue(bool action) {
    if (!action) {
        data.rof = 0;
        return false;
    }
    if (!Time::CountDown(data.rof, deltaTime) || !TakeAmmo()) return false;
    data.rof = data.sourceRof;
    return true;
}

void WeaponBaseScript::Discharge() {
    const Muzzle& muzzle = FirstMuzzle();
    muzzle.Shoot(data.projectile);
    muzzle.weaponSFX.PlayVaried();
    muzzle.Flash(data.lightFlash);
}

// The record is this weapon's own, so changes to its `rof` or `role` do not reach the catalogue.
DravoWeaponData VehicleWeaponScript::LoadData() const { return DravoWeapons::GetData(weaponName); }

bool VehicleWeaponScript::TakeAmmo() { return Ammo().CanFire(data.type, data.ammoCost); }

VehicleWeaponsAmmo& VehicleWeaponScript::Ammo() const { return vehicleScript->weapons->ammo; }

DravoWeaponData WeaponScript::LoadData() const {
    DravoWeaponData record;
    // The sound is looked up by this name, so it is set here and does not depend on the text.
    record.name = weaponName;
    return ParseUtils::ParseDictionaryToClass(SharedData::shared["Weapons"][weaponName].D(), record);
}

}  // namespace palisk
