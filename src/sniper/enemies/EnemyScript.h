#pragma once

#include "sniper/characters/CharacterScript.h"
#include "sniper/enemies/Enemies.h"
#include "sniper/enemies/EnemyData.h"

namespace palisk {

class Animator;
class EnemyFollowPathScript;

/// Base of every enemy kind: its state, whom it shoots at, and the follower that walks it there.
class EnemyScript : public CharacterScript {
public:
    using States = EnemyStates;

    States state = States::None;
    States previousState = States::None;
    int storedTarget = 0;               // 0 the mission's target, 1 to 4 a post
    Ref<SceneObject> targetReference;   // the point on it that is aimed at
    Ref<Animator> animator;             // vehicles have none
    std::string currentAnimationState;  // the animator's bool that is on
    Ref<EnemyFollowPathScript> followPathScript;
    float modNormalizedTime = 0;
    bool animationDone = false;

    void Initialize(std::shared_ptr<CharacterData> aCharacterData) override;
    /// The record, as the class that the kind takes.
    template <class T = EnemyCharacterData>
    T& Record() const {
        return dynamic_cast<T&>(*data);
    }

    /// Records the state and runs its entry action.
    void SetState(States aState, std::string_view anAnimationOverride = {});
    void ResetState() { ResetState(state); }
    virtual void ResetState(States) {}
    virtual void UpdateState() {}

    /// Whether an animation with that tag, by default the state's name, has played through.
    bool AnimationDone() { return AnimationDone(ToString(state)); }
    bool AnimationDone(std::string_view aTagName);
    // Without an animator these do nothing.
    void ForcePlay();
    void ForcePlay(std::string_view anAnimationState);
    /// At most one bool is on.
    void SetBool(std::string anAnimationState);
    /// Only for an enemy that has had a bool set.
    void SetTrigger(std::string_view aTrigger);

    /// Each call draws a new point to aim at.
    void SetTarget() { SetTarget(storedTarget); }
    void SetTarget(int aTarget);

    bool HasFollowPath() const { return bool(followPathScript); }
    void SetFollowPathScript(Ref<EnemyFollowPathScript> aFollowPathScript) { followPathScript = aFollowPathScript; }
    void RemoveFollowPathScript();

    /// Ends the enemy; with `aDelay` its body stays for a few seconds.
    virtual void DestroyEnemy(bool aDelay);

protected:
    virtual void EnterState(std::string_view /*animationOverride*/) {}
    void OnFrame() override { UpdateState(); }

    static bool MissionIsOver();
    /// A child at any depth; a template without it is a fault.
    Ref<SceneObject> Part(std::string_view name, Ref<SceneObject> under = {}) const;
    void Launch(const std::string& projectile, Vec3 from, Vec3 direction);
    /// The spread of a shot in degrees, at this difficulty.
    static float Spread(float maxAngleOffset, float accuracy);
};

}  // namespace palisk
