/*
 * Drives a tank's turret, barrel and main gun. The vehicle base calls Aim on each active frame
 * with a target, then Fight, which fires once the gun is lined up and the interval has run out.
 * Each shot picks a new point to aim at, so the turret has to settle again before the next. Engine
 * and gun sounds are made through the base, which ends them with the vehicle.
 */
#include "sniper/enemies/EnemyTankScript.h"

#include "camera_audio/cameras/Cameras.h"
#include "engine/render/Renderer.h"
#include "framework/extensions/AudioSourceExtensions.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/extensions/Vector3Extensions.h"
#include "sniper/Gunplay.h"

namespace palisk {

REGISTER_CLASS(EnemyTankScript, EnemyVehicleScript);

namespace {
constexpr float kBarrelTurn = 0.4f, kTurretTurn = 0.3f;  // share of a turn made each frame
constexpr float kEngineVolume = 0.6f;
constexpr float kPitchVariance = 0.3f;
}  // namespace

void EnemyTankScript::Initialize(std::shared_ptr<CharacterData> aCharacterData) {
    EnemyVehicleScript::Initialize(std::move(aCharacterData));
    turret = Part("EnemyTankTurret");
    barrel = Part("EnemyTankBarrel");
    weapon = Part(ToString(Record().weapon));
    fireDummy = Part("Fire_Dummy", weapon);
    muzzleFlashObject = AttachMuzzleFlash("TankMainGunMuzzleFlash_Prefab", fireDummy);
    // The base has just filled this list with the hull's renderer, so these must be added after
    // its Initialize. Without them only the hull would flash when hit.
    for (const Ref<SceneObject>& part : {turret, barrel}) hitRenderers.push_back(part->GetComponent<Renderer>());

    sfxMain = PrepareSound("Weapons/DroneShot1", fireDummy);
    sfxSub = PrepareSound("Weapons/EnemyRocket", fireDummy);
    tankDrivingSFX = StartEngine("Vehicles/TankDriving", kEngineVolume);
}

void EnemyTankScript::EnterState(std::string_view animationOverride) {
    // This comes before the base call, which may move the tank on to Cheer and so change the state
    // tested here.
    if ((state == States::Idle || state == States::Die) && tankDrivingSFX) tankDrivingSFX.audioSource->Stop();
    EnemyVehicleScript::EnterState(animationOverride);
}

bool EnemyTankScript::Aim() {
    if (!targetReference) return false;
    const Vec3 aim = targetReference->Position();
    const Vec3 level = Normalized(Vector3Extensions::Flatten(aim - turret->Position()));
    TransformExtensions::TurnTowards(barrel, aim, kBarrelTurn);
    // Each frame closes 0.3 of the angle that is left: 10 degrees become about 7, then 4.9, and
    // after seven frames 0.8, which is within the tolerance of 1. The turret follows the levelled
    // direction, so it never tips.
    turret->SetRotation(Lerp(turret->Rotation(), LookRotation(level), kTurretTurn));
    barrel->SetLocalEuler(Vector3Extensions::SetY(barrel->LocalEuler(), 0));  // it only pitches within the turret
    return IsLinedUp(fireDummy, Angle(turret->Forward(), level));
}

void EnemyTankScript::Fight() {
    auto& record = Record<EnemyTankData>();
    if (!targetInSight || record.fireInterval > 0) {
        // The wait runs on while the target is out of sight, so a tank that has waited long enough
        // fires on the first frame it is lined up.
        Time::CountDown(record.fireInterval);
        return;
    }
    FireProjectile();
    SetTarget();
    // The multiplier scales the wait, not the rate: 4 seconds at 0.5 become 2, so a smaller value
    // means faster fire.
    record.fireInterval = record.sourceFireInterval * Enemies::GetAttackRateMultiplier();
}

void EnemyTankScript::FireProjectile() {
    ObjectExtensions::PlayInChildren(muzzleFlashObject);
    // The shell leaves along the muzzle's forward axis, not along the exact line to the target, so
    // what is left of the aiming error shows in the shot.
    Launch(Record().projectile, fireDummy->Position(), GetTargetDirection());
    for (const Audio::SFX3D& sound : {sfxMain, sfxSub}) {
        if (sound) AudioSourceExtensions::PlayVariance(sound.audioSource, kPitchVariance);
    }
    Cameras::AddShake(Object()->Position(), 0.7f, kUp, 0.6f, 100);
}

}  // namespace palisk
