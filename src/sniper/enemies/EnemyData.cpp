#include "sniper/enemies/EnemyData.h"

#include "camera_audio/audio/AudioCueData.h"
#include "engine/audio/SoundClip.h"

namespace palisk {

REGISTER_CLASS(EnemyCharacterData, CharacterData, money, xp, weapon, projectile, fireSFX, speed, lookAtSpeed);
REGISTER_CLASS(EnemySoldierData, EnemyCharacterData, cheerIdleToCheer);
REGISTER_CLASS(EnemyInfantryData, EnemySoldierData, attackRate, shotRate, idleToAttack, crouchToIdle, accuracy,
               maxAngleOffset);
REGISTER_CLASS(EnemyGunnerData, EnemyInfantryData);
REGISTER_CLASS(EnemyRPGData, EnemyInfantryData);
REGISTER_CLASS(EnemySniperData, EnemyInfantryData);
REGISTER_CLASS(EnemyJuggernautData, EnemyInfantryData);
REGISTER_CLASS(EnemySuicideData, EnemySoldierData, deathCue);
REGISTER_CLASS(EnemyTankData, EnemyCharacterData, fireInterval);
REGISTER_CLASS(EnemyHindData, EnemyCharacterData, timeToNextAttackState, accuracy, maxAngleOffset, gunFireInterval,
               gunShotRate, rocketProjectile, rocketFireSFX, amountOfRocketsPerSalvo, rocketFireInterval);

void EnemyCharacterData::Initialize() {
    constexpr float kMetresPerSecond = 0.3f;
    CharacterData::Initialize();
    speed *= kMetresPerSecond;
}

void EnemySoldierData::Initialize() {
    EnemyCharacterData::Initialize();
    materialType = MaterialTypes::Flesh;
}

void EnemyTankData::Initialize() {
    EnemyCharacterData::Initialize();
    materialType = MaterialTypes::Metal;
    sourceFireInterval = fireInterval;
}

void EnemyHindData::Initialize() {
    EnemyCharacterData::Initialize();
    materialType = MaterialTypes::Metal;
    sourceGunFireInterval = gunFireInterval;
    sourceTimeToNextAttackState = timeToNextAttackState;
    sourceAmountOfRocketsPerSalvo = amountOfRocketsPerSalvo;
    sourceRocketFireInterval = rocketFireInterval;
}

}  // namespace palisk
