#pragma once

#include "sniper/enemies/EnemyAnimationEventScript.h"
#include "sniper/enemies/EnemyScript.h"

namespace palisk {

class Collider;
class Renderer;

/// What everyone on foot shares: head and body, and how they run, crouch, flinch, fall and cheer.
class EnemySoldierScript : public EnemyScript {
public:
    /// Damage of this many times the health that is left blows a body apart.
    static constexpr float kOverkill = 2;
    static constexpr float kHeadShotDamage = 100;

    Ref<SceneObject> body, head;
    Ref<Collider> bodyCollider, headCollider;
    Ref<Renderer> shadow;
    Ref<EnemyAnimationEventScript> animationEventListener;
    bool headShot = false;  // of the last hit

    void Initialize(std::shared_ptr<CharacterData> aCharacterData) override;
    void UpdateState() override;
    void DestroyEnemy(bool aDelay) override;
    virtual void HandleAnimationEvent(EnemyAnimationEventScript::Events anEvent) = 0;

    // Corpses need these too.
    static void PlayAt(Ref<SceneObject> soldier, std::string_view sound);
    static void PlayFleshHit(Ref<SceneObject> soldier) { PlayAt(soldier, FleshSound()); }
    static void BlowApart(Ref<SceneObject> soldier);

protected:
    void EnterState(std::string_view animationOverride) override;
    void FaceTarget();
};

}  // namespace palisk
