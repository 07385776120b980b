/*
 * Carries what every enemy kind has in common: its state, its animator flags, whom it aims at and
 * how it leaves the game. SetState records the new state and hands over to the kind's own
 * EnterState, which usually drives the animator through SetBool or SetTrigger. The animator
 * helpers share currentAnimationState, so a kind without an animator can call them with no effect.
 * Kinds that die end in DestroyEnemy.
 */
#include "sniper/enemies/EnemyScript.h"

#include "combat/projectiles/Projectiles.h"
#include "engine/animation/Animator.h"
#include "framework/utils/ObjectSearch.h"
#include "sniper/Gunplay.h"
#include "sniper/enemies/EnemyDelayedDestroyScript.h"
#include "sniper/enemies/EnemyFollowPathScript.h"
#include "sniper/mission/PaliskChallengeData.h"
#include "sniper/posts/SniperScript.h"

namespace palisk {

REGISTER_CLASS(EnemyScript, CharacterScript);

void EnemyScript::Initialize(std::shared_ptr<CharacterData> aCharacterData) {
    CharacterScript::Initialize(std::move(aCharacterData));
    animator = GetComponent<Animator>();
    Enemies::Register(this);
}

void EnemyScript::SetState(States aState, std::string_view anAnimationOverride) {
    // The state is stored before the entry action runs, because EnterState reads it and may itself
    // call SetState to pass straight on to another state.
    previousState = std::exchange(state, aState);
    EnterState(anAnimationOverride);
}

bool EnemyScript::AnimationDone(std::string_view aTagName) {
    if (!animator) return false;
    // Normalized time counts whole loops: 2.25 means two loops and a quarter, so 0.25 is kept
    // here, while the test below needs the full value to exceed 1.
    modNormalizedTime = std::fmod(animator->NormalizedTime(), 1.0f);
    return animationDone = animator->HasTag(aTagName) && animator->NormalizedTime() > 1;
}

void EnemyScript::ForcePlay() {
    if (animator) animator->Play(animator->State().name);
}

void EnemyScript::ForcePlay(std::string_view anAnimationState) {
    if (animator) animator->Play(anAnimationState);
}

void EnemyScript::SetBool(std::string anAnimationState) {
    if (!animator) return;
    animator->SetBool(currentAnimationState, false);
    currentAnimationState = std::move(anAnimationState);
    animator->SetBool(currentAnimationState, true);
}

void EnemyScript::SetTrigger(std::string_view aTrigger) {
    if (!animator) return;
    ResetTriggers(*animator);
    // With no bool set so far, the pending triggers are cleared but the new one is not fired.
    if (currentAnimationState.empty()) return;
    animator->SetBool(currentAnimationState, false);
    animator->SetTrigger(aTrigger);
}

void EnemyScript::SetTarget(int aTarget) {
    storedTarget = aTarget;
    const Snipers& snipers = Snipers::Ensure();
    const Snipers::List& posts = snipers.allSnipers;
    if (aTarget == 0) {
        targetReference = snipers.challengeData ? snipers.challengeData->GetTarget() : nullptr;
    } else if (!posts.empty()) {
        // Posts count from 1 and the list from 0. With two posts, target 4 gives index 3, clamped
        // to 1, the last post. Without posts the former reference stays.
        targetReference = posts[Clamp(aTarget - 1, 0, int(posts.size()) - 1)]->GetOperatorTarget();
    }
}

void EnemyScript::RemoveFollowPathScript() {
    if (!followPathScript) return;
    followPathScript->SetEnabled(false);
    // The member is emptied before the component goes, so HasFollowPath is already false while it
    // is being destroyed.
    std::exchange(followPathScript, nullptr)->DestroyComponent();
}

void EnemyScript::DestroyEnemy(bool aDelay) {
    Enemies::DeRegister(this);
    DestroyComponent();
    if (aDelay) {
        Object()->AddComponent<EnemyDelayedDestroyScript>()->Initialize();
    } else {
        Object()->Destroy();
    }
}

bool EnemyScript::MissionIsOver() {
    return Challenges::challengeData && Challenges::challengeData->state == Challenges::States::Finished;
}

Ref<SceneObject> EnemyScript::Part(std::string_view name, Ref<SceneObject> under) const {
    return Utils::RequireChild(under ? under : Object(), name);
}

void EnemyScript::Launch(const std::string& projectile, Vec3 from, Vec3 direction) {
    Projectiles::Create(projectile, from, direction, {}, {}, Object());
}

float EnemyScript::Spread(float maxAngleOffset, float accuracy) {
    // Better accuracy narrows the spread: 10 degrees at accuracy 0.5 and a multiplier of 1.2 leave
    // 10 * (1 - 0.6) = 4. From a product of 1 upwards it is zero, never negative.
    return maxAngleOffset * std::max(0.0f, 1 - accuracy * Enemies::GetAccuracyMultiplier());
}

}  // namespace palisk
