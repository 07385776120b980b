/*
 * Fires projectiles from a gun's barrels in turn and books the kills they make. FitModel finds the
 * barrels while the base class builds the model. UpdateWeapon then runs ProcessFire, which handles
 * the reload and the time between shots, and Fire, which launches the shot and subscribes to its
 * events. Those events come back later through OnProjectileHit and OnProjectileDestroyed.
 */
#include "sniper/weapons/PaliskDefaultWeaponData.h"

#include "combat/projectiles/Projectiles.h"
#include "controller/title/Vantor.h"
#include "engine/audio/SoundClip.h"
#include "framework/extensions/AudioSourceExtensions.h"
#include "framework/extensions/ObjectExtensions.h"
#include "sniper/Gunplay.h"
#include "sniper/enemies/EnemyScript.h"
#include "sniper/mission/PaliskChallengeData.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

REGISTER_CLASS(PaliskDefaultWeaponData, PaliskWeaponData, maxAngleOffset, accuracy, scopeAccuracy, muzzleFlash, shell,
               fireSFX);

namespace {
constexpr int kLastBarrel = 10;
constexpr float kSoundNear = 1, kSoundFar = 50;  // metres: heard in full, and not at all
constexpr float kPitchVariance = 0.1f;
}  // namespace

// Looks for Fire_Dummy, then Fire1_Dummy up to Fire10_Dummy. A gap in the numbers is skipped, so
// the index in barrels need not match the name.
void PaliskDefaultWeaponData::FitModel() {
    barrels.clear();
    for (int i = 0; i <= kLastBarrel; ++i) {
        const Ref<SceneObject> point = weapon->FindDeep(i == 0 ? "Fire_Dummy" : fmt::format("Fire{}_Dummy", i));
        if (!point) continue;
        Barrel& barrel = barrels.emplace_back(Barrel{point});
        if (muzzleFlash != "None") barrel.muzzleFlashObject = AttachMuzzleFlash(muzzleFlash, point);
        if (fireSFX)
            barrel.sfx = Audio::GetSFX3D("Weapons/" + fireSFX->AssetName(), point, 1, 0, kSoundNear, kSoundFar);
    }
    if (barrels.empty())
        Debug::LogError("[PaliskDefaultWeaponData] Initialize(). {} has no Fire_Dummy and cannot fire.", prefab);
    shellDummy = weapon->FindDeep("Shell_Dummy");
}

void PaliskDefaultWeaponData::Destroy() {
    for (const Barrel& barrel : std::exchange(barrels, {})) barrel.sfx.Destroy();
    PaliskWeaponData::Destroy();
}

bool PaliskDefaultWeaponData::UpdateWeapon(bool aFire, Vec3, Vec3 aTargetPosition, const HitData& aHitData) {
    if (ProcessFire(aFire)) {
        Fire(aTargetPosition, aHitData);
        rof = sourceRof;
        return true;
    }
    if (aFire) return false;
    // Without the reset, a release makes the next shot free of spread again, but the wait in rof
    // still runs.
    if (resetRofOnRelease) {
        rof = 0;
    } else {
        firstShot = true;
    }
    return false;
}

bool PaliskDefaultWeaponData::ProcessFire(bool aFireInput) {
    // The state check keeps an empty clip, which stays empty until the reload ends, from starting
    // the reload anew every frame.
    if (state != States::Reload && CheckForReload()) StartReload();
    return TriggerBites(aFireInput) && !barrels.empty();
}

void PaliskDefaultWeaponData::Fire(Vec3 aTargetPosition, const HitData& aHitData) {
    if (barrels.empty()) return;
    // The counter goes up first: with two barrels the shots leave from index 1, 0, 1 and so on.
    const Barrel& barrel = barrels[++shotCounter % barrels.size()];
    const Vec3 muzzle = barrel.fireDummy->Position();
    Vec3 direction = Normalized((aHitData.result ? aHitData.position : aTargetPosition) - muzzle);
    // Only shots after the first scatter. With maxAngleOffset 2 and accuracy 0.75 the spread is 2
    // * 0.25 = 0.5 degrees; an accuracy above 1 counts as 1.
    if (!std::exchange(firstShot, false))
        direction = Scatter(direction, maxAngleOffset * std::max(0.0f, 1 - (inScopeMode ? scopeAccuracy : accuracy)));

    // If no projectile comes back, the animation, the sound and the ammunition still go on as for
    // a shot.
    if (const auto shot = Projectiles::Create(projectile, muzzle, direction, aHitData, aHitData.sceneObject,
                                              sniperScript->Object())) {
        SpareOwnSide(*shot);
        shot->data.damage = damage;
        shot->OnProjectileHit.Add(this, &PaliskDefaultWeaponData::OnProjectileHit);
        shot->OnProjectileDestroyed.Add(this, &PaliskDefaultWeaponData::OnProjectileDestroyed);
    }
    SetState(States::Fire);
    if (barrel.muzzleFlashObject) ObjectExtensions::PlayInChildren(barrel.muzzleFlashObject);
    if (barrel.sfx) AudioSourceExtensions::PlayOnShotVariance(barrel.sfx.audioSource, fireSFX, kPitchVariance);
    SpendShot();
}

// Wounds and hits on things without an EnemyScript above them earn nothing. A head shot earns the
// enemy's money plus the bonus, in two bookings: 50 and 20 would make 70.
void PaliskDefaultWeaponData::OnProjectileHit(const HitData& aHitData, const DamageData& aDamageData) {
    const bool headShot = aDamageData.result == DamageResult::HeadShot;
    if (!aHitData.sceneObject || (!headShot && aDamageData.result != DamageResult::Kill)) return;
    const auto enemy = aHitData.sceneObject->GetComponentInParent<EnemyScript>();
    UserResultsData* account = Snipers::Ensure().challengeData->AccountOf(sniperScript);
    if (!enemy || !account) return;

    headShot ? account->AddHeadShot(1) : account->AddKill(1);
    account->AddKillMoney(enemy->Record().money);
    if (!headShot) return;
    account->AddHeadShotMoney(Vantor::Ensure().gameData->headShotBonus);
    Snipers::ShowPickUp("HeadShot", sniperScript);
}

void PaliskDefaultWeaponData::OnProjectileDestroyed(Ref<ProjectileScript> aProjectileScript) {
    aProjectileScript->OnProjectileHit.RemoveAll(this);
    aProjectileScript->OnProjectileDestroyed.RemoveAll(this);
}

}  // namespace palisk
