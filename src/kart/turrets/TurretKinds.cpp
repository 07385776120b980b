/*
 * Gives the three ground turrets their weapons. The base calls Fire in each active frame, with
 * true while there is a target, and runs no frame unless the setup has found `turret`. The minigun
 * and the rockets let ShotIsDue pace them and take the ammunition; the laser steps through its own
 * states and takes the round itself.
 */
#include "kart/turrets/TurretKinds.h"

#include "combat/RecordTable.h"
#include "framework/debug/Debug.h"
#include "framework/utils/ObjectSearch.h"
#include "kart/weapons/PrimaryGuns.h"

namespace palisk {

REGISTER_CLASS(LaserTurretScript, TurretScript);
REGISTER_CLASS(MiniGunTurretScript, TurretScript);
REGISTER_CLASS(RocketsTurretScript, TurretScript);

namespace {
constexpr float kLaserDamage = 180;  // per second
constexpr int kMostBarrels = 10;
}  // namespace

void LaserTurretScript::InitializeSpecific() {
    turret = Utils::RequireChild(Object(), "LaserTurret");
    muzzle = MakeMuzzle("LaserTurretFire_Dummy", "Weapons/Laser");
    blast.Initialize(muzzle, "Laser");
}

// Losing the target ends a burn as well as a charge. The state is tested again after Charge, so
// the beam starts in the very frame in which the charge fills.
void LaserTurretScript::Fire(bool action) {
    if (!action) {
        state = States::Idle;
        percentage = 0;
    } else if (state != States::Fire && data.ammo > 0) {
        Charge();
    }
    if (state == States::Fire) Burn();

    muzzle.weaponSFX.SetAudible(state == States::Charge);
    state == States::Idle ? blast.Hide() : blast.ShowCharge(percentage);
}

void LaserTurretScript::Charge() {
    state = States::Charge;
    Time::CountUp(percentage, 1.0f, deltaTime);
    // A charge broken off before it is full costs no round.
    if (percentage < 1) return;
    blast.weaponShotSFX.Play();
    --data.ammo;
    state = States::Fire;
}

void LaserTurretScript::Burn() {
    Debug::Log("{} - {}", kLaserDamage * deltaTime, data.damage * percentage * Time::Scale());
    // The charge drains in one second, so a beam held on its target for a whole burn deals about
    // 180; only the width shrinks.
    blast.Shine(muzzle, percentage, kLaserDamage * deltaTime);
    Time::CountDown(percentage, deltaTime);
    if (percentage == 0) state = States::Idle;
}

void MiniGunTurretScript::InitializeSpecific() {
    turret = Utils::RequireChild(Object(), "MiniGunTurret");
    barrel = Utils::RequireChild(Object(), "MiniGunTurretBarrel");
    muzzle = MakeMuzzle("MiniGunTurretFire_Dummy", "Weapons/Minigun");
    muzzle.AttachFlash("MiniGunMuzzleFlash");
    muzzle.weaponSFX.StartSilentLoop();
}

void MiniGunTurretScript::Fire(bool action) {
    const bool driven = action && !taggedForDestruction;
    if (!driven) data.rof = 0;
    // The spin falls off gradually, so a target found again soon is fired at sooner. With the
    // pause cleared above, the first shot goes as soon as the spin is full.
    data.charge = MoveTowards(data.charge, driven ? data.sourceCharge : 0, deltaTime);
    const bool firing = driven && data.charge >= data.sourceCharge && data.ammo > 0;
    muzzle.weaponSFX.SetAudible(firing);
    if (firing && ShotIsDue()) {
        muzzle.Shoot(data.projectile, MiniGunScript::kSpread);
        lightFlash = muzzle.Flash(data.lightFlash);
    }
    barrel->Rotate(kForward * (data.charge * MiniGunScript::rotationMultiplier * deltaTime));
}

void RocketsTurretScript::InitializeSpecific() {
    turret = Utils::RequireChild(Object(), "RocketsTurret");
    for (int number = 1; number <= kMostBarrels; ++number) {
        const std::string part = fmt::format("RocketsTurretFire{}_Dummy", number);
        // MakeMuzzle requires its part, so numbers that the template lacks are passed over here.
        if (!Object()->FindDeep(part)) continue;
        muzzles.emplace_back(MakeMuzzle(part, "Weapons/RocketPodLaunch")).AttachFlash("RocketsTurretMuzzleFlash");
    }
}

void RocketsTurretScript::Fire(bool action) {
    if (!action || taggedForDestruction) {
        data.rof = 0;
    } else if (!muzzles.empty() && ShotIsDue()) {
        // The increment comes first, so three barrels fire as 1, 2, 0.
        const Muzzle& muzzle = muzzles[++currentBarrel % muzzles.size()];
        muzzle.weaponSFX.Play();
        muzzle.Shoot(data.projectile);
        muzzle.Flash("None");
        // Whichever barrel fires, the light is lent at the first.
        if (IsNamed(data.lightFlash)) lightFlash = muzzles.front().Light(data.lightFlash);
    }
}

}  // namespace palisk
