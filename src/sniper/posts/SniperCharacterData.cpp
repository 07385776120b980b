/*
 * Completes an operator's data once loaded, deriving the weapon switch time from speed.
 */
#include "sniper/posts/SniperCharacterData.h"

#include "camera_audio/audio/AudioCueData.h"

namespace palisk {

REGISTER_CLASS(SniperCharacterData, CharacterData, gender, hitCue, deathCue, accuracy, speed, maxSwitchWeaponDuration,
               playerArms, playerOperator, primaryWeapon, secondaryWeapon);

void SniperCharacterData::Initialize() {
    CharacterData::Initialize();
    materialType = MaterialTypes::Flesh;
    // With a maximum of 1 and a speed of 0.5, this gives 0.75.
    switchWeaponDuration = maxSwitchWeaponDuration * HandlingTime();
}

}  // namespace palisk
