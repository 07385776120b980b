#include "sniper/enemies/EnemyInfantryScript.h"

#include "combat/effects/Effects.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "framework/extensions/AudioSourceExtensions.h"
#include "framework/extensions/ObjectExtensions.h"
#include "sniper/Gunplay.h"
#include "sniper/enemies/EnemyFollowPathScript.h"

namespace palisk {

REGISTER_CLASS(EnemyInfantryScript, EnemySoldierScript);
REGISTER_CLASS(EnemyGunnerScript, EnemyInfantryScript);
REGISTER_CLASS(EnemyRPGScript, EnemyInfantryScript);
REGISTER_CLASS(EnemySniperScript, EnemyInfantryScript);
REGISTER_CLASS(EnemyJuggernautScript, EnemyInfantryScript);

namespace {
constexpr float kGunNear = 20, kGunFar = 120;  // metres: heard in full, and not at all
constexpr float kGunPitchVariance = 0.3f;
constexpr float kMiniGunShake = 0.65f;  // degrees
}  // namespace

EnemyGunnerScript::EnemyGunnerScript() : EnemyInfantryScript(Traits()) {}

EnemyRPGScript::EnemyRPGScript()
    : EnemyInfantryScript({.muzzleFlash = "EnemyRPGMuzzleFlash_Prefab",
                           .deathVoice = {"Voices/RPGDeath"},
                           .headShots = HeadShots::Any,
                           .cheers = false,
                           .corpseCanBeHit = false}) {}

EnemySniperScript::EnemySniperScript()
    : EnemyInfantryScript({.gun = {"Weapons/SniperGun", 3},
                           .deathVoice = {"Voices/SniperDeath"},
                           .headShots = HeadShots::Any,
                           .cheers = false,
                           .corpseCanBeHit = false}) {}

EnemyJuggernautScript::EnemyJuggernautScript()
    : EnemyInfantryScript({.muzzleFlash = "EnemyMiniGunMuzzleFlash_Prefab",
                           .gun = {"Weapons/EnemyMiniGun"},
                           .gunLoops = true,
                           .hitVoice = {"Voices/BossHit", 2},
                           .deathVoice = {"Voices/BossDeath"},
                           .headShots = HeadShots::Never,
                           .cheers = false,
                           .corpseCanBeHit = false}) {}

void EnemyInfantryScript::Initialize(std::shared_ptr<CharacterData> aCharacterData) {
    EnemySoldierScript::Initialize(std::move(aCharacterData));
    weapon = Part(ToString(Infantry().weapon));
    fireDummy = Part("Fire_Dummy", weapon);
    shellDummy = weapon->FindDeep("Shell_Dummy");
    muzzleFlashObject = AttachMuzzleFlash(traits.muzzleFlash, fireDummy);

    // By turns, so that neighbours sound apart.
    std::string gun = traits.gun.name;
    if (traits.gun.variants) gun += std::to_string(std::ssize(Enemies::Ensure().allEnemies) % traits.gun.variants + 1);
    sfx = Audio::GetSFX3D(gun, fireDummy, 1, traits.gunLoops ? -1 : 0, kGunNear, kGunFar);
}

void EnemyInfantryScript::EnterState(std::string_view animationOverride) {
    EnemyInfantryData& record = Infantry();
    switch (state) {
        case States::Idle:
            record.idleToAttackDelay = record.idleToAttack.GetRandomValue() * Enemies::GetAttackRateMultiplier();
            SetBool("Idle");
            if (MissionIsOver()) SetState(States::Cheer);
            return;
        case States::Attack: record.attacks = record.attackRate.GetRandomValue(); return SetState(States::Fire);
        case States::StandDown: return SetState(record.attacks != 0 ? States::Idle : States::Cover);
        case States::Cover: record.crouchToIdleDelay = record.crouchToIdle.GetRandomValue(); break;
        case States::Fire:
            SetTarget();
            record.shots = record.shotRate.GetRandomValue();
            break;
        case States::Cheer:
            if (!traits.cheers) return RemoveFollowPathScript();
            break;
        default: break;
    }
    EnemySoldierScript::EnterState(animationOverride);
}

void EnemyInfantryScript::UpdateState() {
    EnemyInfantryData& record = Infantry();
    switch (state) {
        case States::Idle:
            if (Time::CountDown(record.idleToAttackDelay))
                SetState(record.attacks <= 0 ? States::Attack : States::Fire);
            return FaceTarget();
        case States::Cover:
            if (Time::CountDown(record.crouchToIdleDelay)) SetState(States::Idle);
            return;
        case States::Fire: return UpdateBurst();
        case States::Hit: {
            if (!AnimationDone()) return;
            if (followPathScript) followPathScript->SetEnabled(true);
            const bool underWay = followPathScript && followPathScript->state == EnemyFollowPathScript::States::Move;
            return SetState(underWay ? States::Move : States::Idle);
        }
        default: return EnemySoldierScript::UpdateState();
    }
}

void EnemyInfantryScript::UpdateBurst() {
    if (!AnimationDone("Fire")) return;
    if (--Infantry().shots > 0) return ForcePlay("Fire");
    --Infantry().attacks;
    SetState(States::StandDown);
}

void EnemyInfantryScript::HandleAnimationEvent(EnemyAnimationEventScript::Events anEvent) {
    if (anEvent == EnemyAnimationEventScript::Events::Fire) FireProjectile();
}

Vec3 EnemyInfantryScript::GetTargetDirection() const {
    if (state == States::Cheer || !targetReference) return fireDummy->Forward();
    return Normalized(targetReference->Position() - fireDummy->Position());
}

void EnemyInfantryScript::Shoot(Vec3 direction) {
    const EnemyInfantryData& record = Infantry();
    Launch(record.projectile, fireDummy->Position(),
           Scatter(direction, Spread(record.maxAngleOffset, record.accuracy)));
}

void EnemyInfantryScript::FireProjectile() {
    ObjectExtensions::PlayInChildren(muzzleFlashObject);
    Shoot(GetTargetDirection());
    if (sfx) AudioSourceExtensions::PlayVariance(sfx.audioSource, kGunPitchVariance);
}

void EnemyInfantryScript::Say(Sound voice) {
    PlayAt(Object(), voice.variants ? AnyOf(voice.name, voice.variants) : voice.name);
}

bool EnemyInfantryScript::Damage(DamageData& aDamageData) {
    PlayFleshHit(Object());
    if (!CanBeHurt()) return false;

    const bool byArea = aDamageData.type == DamageKind::AreaDamage;
    headShot = aDamageData.target == head &&
               (traits.headShots == HeadShots::Any || (traits.headShots == HeadShots::Direct && !byArea));
    if (headShot) aDamageData.damage = kHeadShotDamage;
    const bool isBlast = aDamageData.type == DamageKind::Explosive || (byArea && !headShot);
    explode = isBlast && aDamageData.damage >= kOverkill * data->health;

    if (Wound(aDamageData.damage)) return Die(aDamageData);
    SetState(States::Hit);
    Say(traits.hitVoice);
    return false;
}

void EnemyInfantryScript::LoseHead() {
    const Ref<SceneObject> neck = head->Parent();
    Effects::CreateGibs(neck, "HeadGibs_Prefab", "Effects/Gibs/", kZero, true, false);
    Effects::Create("Effects/Explosions/HeadDustExplosion_Prefab", neck->Position());
    neck->SetLocalScale(kZero);
}

bool EnemyInfantryScript::Die(DamageData& aDamageData) {
    RemoveFollowPathScript();
    aDamageData.result = headShot ? DamageResult::HeadShot : DamageResult::Kill;
    if (headShot) LoseHead();
    SetState(States::Die, headShot ? "DeadBulletHead" : "");
    Say(traits.deathVoice);
    bodyCollider->SetEnabled(false);
    headCollider->SetEnabled(false);
    shadow->SetEnabled(false);
    Enemies::Killed(this, aDamageData);
    if (explode) BlowApart(Object());
    DestroyEnemy(!explode);
    return true;
}

void EnemyInfantryScript::DestroyEnemy(bool aDelay) {
    sfx.Destroy();
    if (aDelay && traits.corpseCanBeHit) headCollider->SetEnabled(true);
    EnemySoldierScript::DestroyEnemy(aDelay);
}

void EnemySniperScript::Initialize(std::shared_ptr<CharacterData> aCharacterData) {
    EnemyInfantryScript::Initialize(std::move(aCharacterData));
    signalDummy = Part("Signal_Dummy", weapon);
}

void EnemySniperScript::HandleAnimationEvent(EnemyAnimationEventScript::Events anEvent) {
    if (anEvent == EnemyAnimationEventScript::Events::Signal) ObjectExtensions::PlayInChildren(signalDummy);
    EnemyInfantryScript::HandleAnimationEvent(anEvent);
}

void EnemyJuggernautScript::FireProjectile() { Shoot(Scatter(GetTargetDirection(), kMiniGunShake)); }

void EnemyJuggernautScript::EnterState(std::string_view animationOverride) {
    if (state == States::Attack) return SetState(States::Fire);
    if (state == States::Fire) SetFiring(true);
    if (state == States::StandDown || state == States::Die) SetFiring(false);
    if (state == States::StandDown) return SetState(States::Idle);
    EnemyInfantryScript::EnterState(animationOverride);
}

void EnemyJuggernautScript::SetFiring(bool on) {
    if (on) {
        ObjectExtensions::PlayInChildren(muzzleFlashObject);
        if (sfx) sfx.audioSource->Play();
    } else {
        ObjectExtensions::StopInChildren(muzzleFlashObject);
        if (sfx) sfx.audioSource->Stop();
    }
}

}  // namespace palisk
