#include "sniper/enemies/EnemyHindScript.h"

#include "engine/audio/SoundClip.h"
#include "framework/extensions/AudioSourceExtensions.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/extensions/TransformExtensions.h"
#include "sniper/Gunplay.h"

namespace palisk {

REGISTER_CLASS(EnemyHindScript, EnemyVehicleScript);

namespace {

using Salvo = EnemyHindData::AttackStates;

constexpr int kPods = 4;
constexpr float kRotorSpeed = 720;                  // degrees per second
constexpr float kBodyTurn = 0.1f, kGunTurn = 0.4f;  // share of a turn made each frame
constexpr float kRange = 200;                       // metres
constexpr const char* kMuzzleFlash = "SimpleGunMuzzleFlash_Prefab";

}  // namespace

void EnemyHindScript::Initialize(std::shared_ptr<CharacterData> aCharacterData) {
    EnemyVehicleScript::Initialize(std::move(aCharacterData));
    topRotor = Part("EnemyHind_RotorTop");
    rearRotor = Part("EnemyHind_RotorRear");
    gun = Part("EnemyHindCannon");
    gunFireDummy = Part("Fire_Dummy", gun);
    gunMuzzleFlashObject = AttachMuzzleFlash(kMuzzleFlash, gunFireDummy);
    for (int pod = 1; pod <= kPods; ++pod)
        AttachMuzzleFlash(kMuzzleFlash, rocketPods.emplace_back(Part(fmt::format("Fire{}_Dummy", pod))));

    if (Hind().fireSFX) sfxGun = PrepareSound("Weapons/" + Hind().fireSFX->AssetName(), gunFireDummy);
    if (Hind().rocketFireSFX) sfxRocket = PrepareSound("Weapons/" + Hind().rocketFireSFX->AssetName(), main);
    helicopterSFX = StartEngine("Vehicles/EnemyHelicopterLoop", 1);
}

void EnemyHindScript::EnterState(std::string_view animationOverride) {
    if (state == States::Attack) return SetState(States::Fire);
    if (state == States::Fire) {
        SetTarget();
        Hind().gunShots = Hind().gunShotRate.GetRandomValue();
    }
    EnemyVehicleScript::EnterState(animationOverride);
}

void EnemyHindScript::OnFrame() {
    if (Time::Delta() > 0) Fly();
    EnemyVehicleScript::OnFrame();
}

void EnemyHindScript::Fly() {
    rearRotor->Rotate(kRight * (kRotorSpeed * Time::Delta()));
    topRotor->Rotate(kUp * (kRotorSpeed * Time::Delta()));

    if (targetReference) {
        // Nearly level, but the pods are fixed: for rockets the nose must point at the target.
        Vec3 towards = targetReference->Position() - Object()->Position();
        if (Hind().attackState != Salvo::Rockets) towards.y = -1;
        generalDirection = Lerp(generalDirection, Normalized(towards), kBodyTurn);
        main->SetRotation(LookRotation(generalDirection));
    }
    const float t = Time::Now();
    main->SetLocalPosition({-2 * std::sin(t), -2 * std::cos(t), -0.75f * std::sin(t)});
}

bool EnemyHindScript::Aim() {
    if (!targetReference) return false;
    const Vec3 towards = Normalized(targetReference->Position() - gun->Position());
    TransformExtensions::TurnTowards(gun, targetReference->Position(), kGunTurn);
    return IsLinedUp(gunFireDummy, Angle(towards, gun->Forward())) &&
           Distance(targetReference->Position(), Object()->Position()) <= kRange;
}

void EnemyHindScript::Fight() {
    EnemyHindData& record = Hind();
    switch (record.attackState) {
        case Salvo::None:
            if (Time::CountDown(record.timeToNextAttackState) && targetInSight) StartSalvo();
            break;
        case Salvo::Gun:
            if (!Time::CountDown(record.gunFireInterval)) break;
            record.gunFireInterval = record.sourceGunFireInterval;
            FireGunProjectile();
            if (--record.gunShots <= 0) EndSalvo();
            break;
        case Salvo::Rockets:
            if (!Time::CountDown(record.rocketFireInterval)) break;
            record.rocketFireInterval = record.sourceRocketFireInterval;
            FireRocketProjectile();
            if (--record.amountOfRocketsPerSalvo <= 0) EndSalvo();
            break;
    }
}

void EnemyHindScript::StartSalvo() {
    EnemyHindData& record = Hind();
    record.attackState = record.lastAttackState = record.lastAttackState == Salvo::Gun ? Salvo::Rockets : Salvo::Gun;
    if (record.attackState == Salvo::Gun) {
        record.gunShots = record.gunShotRate.GetRandomValue();
    } else {
        record.amountOfRocketsPerSalvo = record.sourceAmountOfRocketsPerSalvo;
    }
}

void EnemyHindScript::EndSalvo() {
    Hind().timeToNextAttackState = Hind().sourceTimeToNextAttackState * Enemies::GetAttackRateMultiplier();
    Hind().attackState = Salvo::None;
}

void EnemyHindScript::FireFrom(Ref<SceneObject> muzzle, const std::string& projectile) {
    ObjectExtensions::PlayInChildren(muzzle);
    Launch(projectile, muzzle->Position(), Scatter(muzzle->Forward(), Spread(Hind().maxAngleOffset, Hind().accuracy)));
}

void EnemyHindScript::FireGunProjectile() {
    FireFrom(gunFireDummy, Hind().projectile);
    if (sfxGun) AudioSourceExtensions::PlayOnShotVariance(sfxGun.audioSource, Hind().fireSFX, 0.1f);
}

void EnemyHindScript::FireRocketProjectile() {
    FireFrom(rocketPods[++Hind().rocketCounter % kPods], Hind().rocketProjectile);
    if (sfxRocket) AudioSourceExtensions::PlayVariance(sfxRocket.audioSource, 0.3f);
}

}  // namespace palisk
