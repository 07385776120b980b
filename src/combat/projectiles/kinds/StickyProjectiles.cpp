/*
 * Moves projectiles that fly until their probe meets something and then hold a fixed place on it.
 * The hit pose is stored in the carrier's own space, and riding turns it back into a world pose
 * both in each step while stuck and in the late frame. The mine then counts down and blinks; the
 * rocket pushes its carrier until the burst time runs out. Both also end when the carrier is gone.
 */
#include "combat/projectiles/kinds/StickyProjectiles.h"

#include "camera_audio/audio/Audio.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/resources/Pools.h"
#include "framework/textdata/SharedData.h"

namespace palisk {

REGISTER_CLASS(RoofTurretStickyMineScript, ProjectileScript);
REGISTER_CLASS(CargoRocketScript, ProjectileScript);

namespace {
constexpr float kSoundRange = 50;  // metres
constexpr float kThrustPerPower = 2.5f;
constexpr std::string_view kBurst = "CargoRocketBurst_Prefab";
}  // namespace

void StickyProjectileScript::StickTo(Ref<SceneObject> target, Vec3 hitNormal) {
    stuck = true;
    hitObject = target;
    // The world rotation must be set first, because the local rotation below is derived from it.
    Object()->SetRotation(LookRotation(-hitNormal));
    localPosition = target->InverseTransformPoint(Object()->Position());
    // The inverse takes the carrier's rotation out; Ride multiplies it back in, so the projectile
    // turns with the carrier.
    localRotation = Inverse(target->Rotation()) * Object()->Rotation();
}

bool StickyProjectileScript::Ride() {
    if (!stuck || !hitObject) return false;
    Object()->SetPose(hitObject->TransformPoint(localPosition), hitObject->Rotation() * localRotation);
    return true;
}

void RoofTurretStickyMineScript::InitializeSpecific() {
    const Ref<SceneObject> glowOff = Object()->Child(0);
    glowOn = Object()->Child(1);  // its particles start whenever it is shown
    glowOff->SetActive(false);
    glowOn->SetActive(false);
}

void RoofTurretStickyMineScript::GetStuck(Ref<SceneObject> target, Vec3 hitNormal) {
    StickTo(target, hitNormal);
    // Replaces what is left of the flight time with the full fuse, which Age and Blink then work
    // from.
    data.lifeTime = explosionDelay;
    state = States::Stuck;
    Audio::PlaySFX3D("Weapons/ProjectileClunk", Object(), kSoundRange);
}

void RoofTurretStickyMineScript::Step() {
    // A hit changes the state within this step, so the mine goes on to Ride below and does not
    // advance past the surface.
    if (state == States::Flying && ProbeAhead(data.direction)) GetStuck(hitObject, hitData.normal);
    if (state == States::Flying) {
        Advance(data.direction);
    } else if (Ride()) {
        Blink();
    } else {
        // The carrier is gone, so this expires without passing an object, unlike the timed end
        // below.
        return Expire();
    }
    StartTrail();
    if (Age()) Expire(hitObject);
}

void RoofTurretStickyMineScript::Blink() {
    const float left = data.lifeTime / explosionDelay;
    // With a delay of 2 s, the period is 8 down to about 1.32 s left, then 5, and 2 from about
    // 0.66 s. The lamp toggles when the remaining milliseconds divide evenly by it: 1000 ms with
    // period 5 toggles, 1500 ms with period 8 does not.
    const int period = left <= 0.33f ? 2 : left <= 0.66f ? 5 : 8;  // frames, roughly
    if (int(data.lifeTime * 1000) % period == 0) glowOn->SetActive(!glowOn->IsActiveSelf());
}

void CargoRocketScript::InitializeSpecific() {
    const DicEntry& tuning = SharedData::shared["Projectiles"]["CargoRocket"];
    // The entry is read as a whole number: 4 gives a power of 10.
    burstPower = float(tuning["burstPower"].I()) * kThrustPerPower;
    burstDecay = tuning["burstDecay"].F();
    burstLife = tuning["burstLife"].F();
    glow = Object()->Child(0);
    glow->SetActive(true);
}

void CargoRocketScript::AttachTo(Ref<SceneObject> target, Vec3 hitNormal) {
    StickTo(target, hitNormal);
    // May be null for a target without a body; the rocket then burns out without pushing.
    targetRb = target->GetComponent<RigidBody>();
    glow->SetActive(false);
    // The burst is only for show: if the pool yields none, the rocket still sticks and thrusts.
    if ((burst = Pools::GetObjectFromPool("Effects/Projectiles/", kBurst, true))) {
        TransformExtensions::ResetToParent(burst, Object());
        burst->SetLocalPose(glow->LocalPosition(), Euler(90, 0, 0));
    }
    state = States::Cargo;
    Audio::PlaySFX3D("Weapons/CargoRocketBurst", Object(), kSoundRange);
}

void CargoRocketScript::Step() {
    if (state == States::Flying && ProbeAhead(data.direction)) AttachTo(hitObject, hitData.normal);
    // Also taken in the very step that attached it, so the first push comes without delay.
    if (state == States::Cargo) return Thrust();
    Advance(data.direction);
    FinishStep();
}

void CargoRocketScript::Thrust() {
    if (Ride()) {
        if (targetRb) targetRb->AddForceAtPoint(Object()->Up() * burstPower, Object()->Position(), ForceMode::Impulse);
        // Applied after the push, so the first one has full strength: power 10 with decay 0.5
        // pushes 10, 5, 2.5.
        burstPower *= burstDecay;
        Time::CountDown(burstLife, deltaTime);
        StartTrail();
        UpdateRecord();
        if (burstLife > 0) return;
    } else {
        // Keeps the hit from naming the vanished carrier; the explosion then takes place at the
        // rocket's last position.
        hitData.sceneObject = nullptr;
    }
    hitData.position = Object()->Position();
    ProcessHit(hitData);
}

void CargoRocketScript::DestroyProjectile(bool) {
    // The burst has its own pool and must go back before the rocket does. The exchange clears the
    // reference, so a repeated call cannot return it twice.
    if (burst) Pools::ReturnObjectToPool(kBurst, std::exchange(burst, nullptr));
    ReturnToPool();
}

}  // namespace palisk
