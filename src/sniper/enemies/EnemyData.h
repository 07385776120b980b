// The records of the enemy kinds. Fields that count down are the running state of one enemy's own copy.
#pragma once

#include "combat/characters/CharacterData.h"
#include "framework/utils/MinMax.h"

namespace palisk {

class AudioCueData;
class SoundClip;

class EnemyCharacterData : public CharacterData {
public:
    /// Each names the child object that holds the weapon's dummies.
    enum class Weapons { None, AK47, CheyTac, MiniGun, RPG, TankMainGun };

    int money = 50;  // for the kill
    int xp = 40;
    Weapons weapon = Weapons::AK47;
    std::string projectile = "EnemyBullet";
    std::shared_ptr<SoundClip> fireSFX;
    float speed = 10;       // in data, steps of 0.3 m/s; after Initialize, metres per second
    float lookAtSpeed = 1;  // share of a turn made each frame

    void Initialize() override;
};
REFLECT_ENUM(EnemyCharacterData::Weapons, None, AK47, CheyTac, MiniGun, RPG, TankMainGun);

class EnemySoldierData : public EnemyCharacterData {
public:
    MinMaxFloat cheerIdleToCheer{1, 3};  // seconds
    float cheerIdleToCheerDelay = 0;

    void Initialize() override;
};

class EnemyInfantryData : public EnemySoldierData {
public:
    MinMaxInt attackRate{3, 5};      // bursts before taking cover
    MinMaxInt shotRate{3, 9};        // shots in a burst
    MinMaxFloat idleToAttack{1, 3};  // seconds before each burst
    MinMaxFloat crouchToIdle{1, 3};  // seconds in cover
    float accuracy = 1;
    float maxAngleOffset = 2;  // degrees of spread at accuracy 0

    int attacks = 0;
    int shots = 0;
    float idleToAttackDelay = 0;
    float crouchToIdleDelay = 0;
};

class EnemyGunnerData : public EnemyInfantryData {
public:
    EnemyGunnerData() {
        accuracy = 0.9f;
        maxAngleOffset = 1;
    }
};

class EnemySniperData : public EnemyInfantryData {
public:
    EnemySniperData() { shotRate = {1, 1}; }
};

class EnemyRPGData : public EnemyInfantryData {};
class EnemyJuggernautData : public EnemyInfantryData {};

class EnemySuicideData : public EnemySoldierData {
public:
    std::shared_ptr<AudioCueData> deathCue;
};

class EnemyTankData : public EnemyCharacterData {
public:
    float fireInterval = 9;  // seconds
    float sourceFireInterval = 0;

    void Initialize() override;
};

class EnemyHindData : public EnemyCharacterData {
public:
    enum class AttackStates { None, Gun, Rockets };

    AttackStates attackState = AttackStates::None;
    AttackStates lastAttackState = AttackStates::Rockets;  // salvos alternate
    float timeToNextAttackState = 5;                       // seconds
    float sourceTimeToNextAttackState = 0;
    float accuracy = 1;
    float maxAngleOffset = 0.5f;  // degrees of spread at accuracy 0

    float gunFireInterval = 0.15f;  // seconds
    float sourceGunFireInterval = 0;
    MinMaxInt gunShotRate{10, 15};
    int gunShots = 0;

    std::string rocketProjectile = "EnemyBullet";
    std::shared_ptr<SoundClip> rocketFireSFX;
    int amountOfRocketsPerSalvo = 12;
    int sourceAmountOfRocketsPerSalvo = 0;
    float rocketFireInterval = 0.25f;  // seconds
    float sourceRocketFireInterval = 0;
    int rocketCounter = 0;

    void Initialize() override;
};

}  // namespace palisk
