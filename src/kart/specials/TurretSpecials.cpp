/*
 * Builds the turret specials and runs them: the constructors hand a set of traits to the shared
 * base, which does the work. Setup looks up the turning parts and keeps their rest rotations,
 * which Deactivate puts back. In between, the computer's control step aims first and then asks to
 * fire, so a shot leaves along the new direction. The main gun wraps these same steps to add its
 * recoil.
 */
#include "kart/specials/TurretSpecials.h"

#include "camera_audio/cameras/Cameras.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/utils/MathUtils.h"
#include "kart/specials/Openers.h"
#include "vehicles/body/VehicleScript.h"

namespace palisk {

REGISTER_CLASS(RoofTurretFlakScript, SpecialWeaponScript);
REGISTER_CLASS(RoofTurretMachineGunScript, SpecialWeaponScript);
REGISTER_CLASS(RoofTurretRocketsScript, SpecialWeaponScript);
REGISTER_CLASS(RoofTurretStickyMinesScript, SpecialWeaponScript);
REGISTER_CLASS(MainGunScript, SpecialWeaponScript);

namespace {
// Pitch grows downwards, so the highest is the negative bound: AimAt keeps it between
// `highestPitch`, say -20, and this 30.
constexpr float kLowestPitch = 30;  // degrees
constexpr float kShakeTime = 0.3f;  // seconds
constexpr float kShakeReach = 100;  // metres
}  // namespace

RoofTurretFlakScript::RoofTurretFlakScript()
    : TurretSpecialScript({.aimedPart = "RoofTurretFlakBody",
                           .barrelsPart = "RoofTurretFlakCenter_Dummy",
                           .blend = 0.5f,
                           .highestPitch = -15,
                           .model = "ArmoredTruck",
                           .opener = Opener::Doors,
                           .yawLimit = 30,
                           .reach = 100,
                           .shakePower = 0.1f}) {}

RoofTurretMachineGunScript::RoofTurretMachineGunScript()
    : TurretSpecialScript({.aimedPart = "RoofTurretMachineGun",
                           .blend = 0.1f,
                           .model = "Schoolbus",
                           .yawLimit = 40,
                           .shakesAtRandom = true}) {}

RoofTurretRocketsScript::RoofTurretRocketsScript()
    : TurretSpecialScript({.aimedPart = "RoofTurretRockets",
                           .blend = 0.1f,
                           .model = "Camper",
                           .opener = Opener::Curtains,
                           .yawLimit = 60}) {}

RoofTurretStickyMinesScript::RoofTurretStickyMinesScript()
    : TurretSpecialScript({.aimedPart = "RoofTurretStickyMines",
                           .blend = 0.25f,
                           .model = "Undertaker",
                           .opener = Opener::Doors,
                           .yawLimit = 40,
                           .hasOneSound = true}) {}

MainGunScript::MainGunScript()
    : TurretSpecialScript(
          {.aimedPart = "TankTurret", .barrelsPart = "TankTurretBase", .blend = 0.7f, .shakePower = 0.8f}) {}

void TurretSpecialScript::InitializeSpecific() {
    SpecialWeaponScript::InitializeSpecific();
    if (vehicleScript->data->modelName == traits.model) FitToModel();
    cameraObject = Part(traits.aimedPart);
    sourceRotation = cameraObject->LocalRotation();
    if (!traits.barrelsPart) return;
    barrelsHolder = Part(traits.barrelsPart);
    sourceRotationBarrelsHolder = barrelsHolder->LocalRotation();
}

// Runs only on the car named in the traits. The half turn and the flag belong together, as AimAt
// limits the yaw only for a turret that was turned here. On another car there is no opener and no
// yaw limit.
void TurretSpecialScript::FitToModel() {
    facesBackwards = true;
    Object()->Rotate(kUp * 180.0f);
    const Ref<SceneObject> kart = vehicleScript->Object();
    if (traits.opener == Opener::Doors) opener = kart->AddComponent<DoorsControllerScript>();
    if (traits.opener == Opener::Curtains) opener = kart->AddComponent<CurtainsControllerScript>();
    if (opener) opener->Initialize(traits.model);
}

void TurretSpecialScript::Activate() {
    SpecialWeaponScript::Activate();
    // Discharge increments before it picks, so -1 lets the first muzzle begin.
    currentBarrel = -1;
    if (barrelsHolder && !IsAI()) SetView(weaponName, barrelsHolder);
    if (opener) opener->SetState(OpenerScript::States::Open);
}

void TurretSpecialScript::Deactivate() {
    SpecialWeaponScript::Deactivate();
    cameraObject->SetLocalRotation(sourceRotation);
    if (barrelsHolder) barrelsHolder->SetLocalRotation(sourceRotationBarrelsHolder);
    if (opener) opener->SetState(OpenerScript::States::Close);
}

void TurretSpecialScript::ControlSpecialWeaponAI() {
    if (!active) return;  // it has just been put to rest, and would stay askew for the whole cool-down
    if (const Ref<VehicleScript> target = Target()) AimAt(target->data->boundsCenter);
    FireProjectile(true);
}

// The turning part takes its share of the turn first. A separate barrels part then turns to the
// point as well but keeps only its pitch; with none, the turning part's own pitch is limited and
// its roll dropped. On the flak turret a barrel pitch of -25 becomes -15.
void TurretSpecialScript::AimAt(Vec3 point) {
    const auto pitchOf = [&](Ref<SceneObject> part) {
        return MathUtils::ClampAngle(part->LocalEuler().x, traits.highestPitch, kLowestPitch);
    };
    TransformExtensions::TurnTowards(cameraObject, point, traits.blend);
    Vec3 angles = cameraObject->LocalEuler();
    if (barrelsHolder) {
        TransformExtensions::TurnTowards(barrelsHolder, point, traits.blend);
        barrelsHolder->SetLocalEuler({pitchOf(barrelsHolder), 0, 0});
    } else {
        angles = {pitchOf(cameraObject), angles.y, 0};
    }
    // The limit defaults to 0, so without this test the main gun, which sets none, would be pinned
    // straight ahead.
    if (facesBackwards) angles.y = MathUtils::ClampAngle(angles.y, -traits.yawLimit, traits.yawLimit);
    cameraObject->SetLocalEuler(angles);
}

void TurretSpecialScript::FireProjectile(bool action) {
    if (ShotIsDue(action)) Discharge();
}

void TurretSpecialScript::Discharge() {
    // An empty list would make the remainder below divide by zero.
    if (muzzles.empty()) return;
    // With two muzzles the count runs 0, 1, 2, 3 and the picks are 0, 1, 0, 1.
    const Muzzle& muzzle = muzzles[++currentBarrel % muzzles.size()];
    muzzle.Shoot(data.projectile, 0, traits.reach);
    (traits.hasOneSound ? FirstMuzzle() : muzzle).weaponSFX.PlayVaried();
    muzzle.Flash(data.lightFlash);
    if (IsAI()) return;
    const Vec3 kick = traits.shakesAtRandom ? Random::InUnitSphere() : -muzzle.Forward();
    Cameras::AddShake(muzzle.Position(), kShakeTime, kick, traits.shakePower, kShakeReach);
}

void MainGunScript::InitializeSpecific() {
    TurretSpecialScript::InitializeSpecific();
    turretGun = Part("TankTurretGun");
    turretGunSourcePosition = turretGun->LocalPosition();
    // The list at the end takes a copy, so the flash and the sound must be set before that.
    Muzzle muzzle = MuzzleAt(Part("TankTurretGunFire_Dummy"));
    muzzle.AttachFlash("MainGunMuzzleFlash");
    muzzle.weaponSFX = WeaponSound("Weapons/MainGun", muzzle.fireDummy);
    muzzles = {muzzle};
}

void MainGunScript::UpdateActive() {
    Control();
    CountDuration();
}

// Each frame closes a growing share of the gap that is left, not of the whole recoil: with frames
// of 0.1 s an offset of 1 shrinks to 0.67, 0.22 and 0. This comes before the base may fire, so a
// new recoil is not eased in the frame of its shot.
void MainGunScript::ControlSpecialWeaponAI() {
    sinceShot += deltaTime;
    turretGun->SetLocalPosition(Lerp(turretGun->LocalPosition(), turretGunSourcePosition, sinceShot / kRecoilTime));
    TurretSpecialScript::ControlSpecialWeaponAI();
}

void MainGunScript::Discharge() {
    TurretSpecialScript::Discharge();
    // Measured from the rest position, not the current one, so quick shots do not push the gun
    // ever further back.
    turretGun->SetLocalPosition(turretGunSourcePosition - offsetPosition);
    sinceShot = 0;
}

void MainGunScript::Deactivate() {
    TurretSpecialScript::Deactivate();
    // The gun may be caught in mid-recoil, and only the control step eases it back.
    turretGun->SetLocalPosition(turretGunSourcePosition);
}

}  // namespace palisk
