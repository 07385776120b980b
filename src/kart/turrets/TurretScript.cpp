/*
 * Runs the life of a deployed turret: Initialize poses it and gives it a body, then each active
 * frame finds a target, turns and tells the kind's Fire whether there is one. Death comes at once
 * through Damage or after a delay through a kart's contact. Both ways lead to DestroyTurret, which
 * also takes the turret off the manager's list.
 */
#include "kart/turrets/TurretScript.h"

#include "engine/render/MeshRenderer.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/game/Game.h"
#include "framework/resources/Loader.h"
#include "framework/utils/ObjectSearch.h"
#include "kart/turrets/Turrets.h"
#include "vehicles/Vehicles.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(TurretScript, Component);

namespace {
constexpr float kMass = 500;     // kilograms
constexpr float kIdleSpin = 90;  // degrees per second
}  // namespace

void TurretScript::Initialize(TurretData turretData) {
    data = std::move(turretData);
    if (data.sender) vehicleScript = data.sender->GetComponent<VehicleScript>();
    data.position = data.startPosition;
    // The quarter turn brings the local up axis onto `direction`, where LookRotation alone would
    // put the forward axis.
    Object()->SetPose(data.startPosition, LookRotation(data.direction) * Euler(90, 0, 0));
    Object()->SetLayer(Layers::Named("Turrets"));

    const auto rb = Object()->AddComponent<RigidBody>();
    rb->SetMass(kMass);
    rb->continuous = true;
    const auto meshCollider = Object()->AddComponent<MeshCollider>();
    meshCollider->SetSharedMesh(Object()->Child(0)->GetComponent<MeshRenderer>()->SharedMesh());
    meshCollider->SetConvex(true);
    meshCollider->material = Loader::LoadPhysicMaterial("TurretPhysics_Material");
    InitializeSpecific();
}

Muzzle TurretScript::MakeMuzzle(std::string_view part, std::string_view sound) const {
    Muzzle muzzle;
    muzzle.fireDummy = Utils::RequireChild(Object(), part);
    muzzle.owner = data.sender;
    muzzle.weaponSFX = WeaponSound(sound, muzzle.fireDummy);
    return muzzle;
}

void TurretScript::OnFrame() {
    if (Game::state.paused || !turret) return;
    deltaTime = Time::Delta();
    // This count runs for an inactive turret too, and the return keeps a destroyed one from firing
    // again.
    if (taggedForDestruction && !destroyed) {
        Time::CountDown(data.lifeTimeAfterCollision, deltaTime);
        if (data.lifeTimeAfterCollision == 0) return DestroyTurret();
    }
    if (active) UpdateSpecific();
}

void TurretScript::UpdateSpecific() {
    targetVehicleScript = Vehicles::GetTargetInRange(data.searchRange, vehicleScript, Object()->Position());
    if (targetVehicleScript) {
        TransformExtensions::TurnTowards(turret, targetVehicleScript->data->boundsCenter, data.targetSpeed);
    } else if (data.ammo > 0) {
        turret->Rotate(kUp * (kIdleSpin * deltaTime));
    }
    // Called without a target too, so that the kinds can wind down and fall silent.
    Fire(bool(targetVehicleScript));
}

bool TurretScript::ShotIsDue() {
    if (!Time::CountDown(data.rof, deltaTime) || data.ammo <= 0) return false;
    --data.ammo;
    // Overshot time is dropped: with a pause of 0.25 s and frames of 0.1 s a shot comes every
    // third frame.
    data.rof = data.sourceRof;
    return true;
}

void TurretScript::SetActive(bool state) {
    active = state;
    // UpdateSpecific no longer runs, so this one call has to stop the sound and any beam.
    if (!state) Fire(false);
}

// Only the killing hit returns true: from a health of 100, a hit of 60 gives false and the next 60
// true. The flags are set before Die, so a further hit is refused at the top.
bool TurretScript::Damage(DamageData& damageData) {
    if (data.health == TurretData::kImmune || destroyed || taggedForDestruction) return false;
    data.health -= damageData.damage;
    if (data.health > 0) return false;
    destroyed = taggedForDestruction = true;
    return Die(damageData);
}

bool TurretScript::Die(DamageData&) {
    DestroyTurret();
    return true;
}

void TurretScript::OnContactBegin(const Contact& contact) {
    // One layer counts as running into a turret: the cars'.
    if (contact.object->Layer() != VehicleLayers::kVehicles) return;
    lastCollidedBy = contact.object;
    taggedForDestruction = bool(contact.object->GetComponent<VehicleScript>());
}

void TurretScript::DestroyTurret() {
    Leave();
    Object()->Destroy();
}

void TurretScript::Leave() {
    // OnDestroy calls this as well, so the flash is let go just once. Detached, it does not go
    // down with the turret.
    if (lightFlash) std::exchange(lightFlash, nullptr)->SetParent(nullptr);
    Turrets::DeRegister(this);
}

}  // namespace palisk
