/*
 * Turns a pull of the trigger in the scope into a strike, then closes the scope and hands back to
 * the previous weapon.
 */
#include "sniper/weapons/PaliskSpecialWeaponData.h"

#include "camera_audio/audio/Audio.h"
#include "sniper/posts/SniperScript.h"
#include "sniper/weapons/PaliskWeapons.h"

namespace palisk {

REGISTER_CLASS(PaliskSpecialWeaponData, PaliskWeaponData);

void PaliskSpecialWeaponData::Initialize(Ref<SniperScript> aSniperScript, Ref<SceneObject> aWeaponLocationDummy) {
    PaliskWeaponData::Initialize(aSniperScript, aWeaponLocationDummy);
    // Drops the wait that OnLoaded or the last strike left, so a strike can be called at once.
    rof = 0;
}

bool PaliskSpecialWeaponData::UpdateWeapon(bool aFire, Vec3, Vec3 aTargetPosition, const HitData& aHitData) {
    // Outside the scope ProcessFire is not reached, so rof does not count down there either.
    if (!inScopeMode || !ProcessFire(aFire)) {
        if (!aFire && resetRofOnRelease) rof = 0;
        return false;
    }
    Fire(aTargetPosition, aHitData);
    rof = sourceRof;
    Audio::PlaySFX("Interface/AirStrikeConfirm");
    sniperScript->ToggleScope(false);
    sniperScript->ReturnToPreviousWeapon();
    return true;
}

void PaliskSpecialWeaponData::Fire(Vec3 aTargetPosition, const HitData& aHitData) {
    PaliskWeapons::SpawnSpecialWeapon(name, aTargetPosition, aHitData, sniperScript->Object());
    SpendShot();
}

}  // namespace palisk
