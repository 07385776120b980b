/*
 * Turns the states of a walking enemy into animations and runs the cheering once a mission is
 * over. EnterState starts the clip for a state, and UpdateState moves between Cheer and CheerIdle
 * as clips and delays run out. Animation events come in through the listener hooked up in
 * Initialize and reach the kind's HandleAnimationEvent. DestroyEnemy undoes that hook before the
 * base class removes the enemy.
 */
#include "sniper/enemies/EnemySoldierScript.h"

#include "camera_audio/audio/Audio.h"
#include "combat/effects/Effects.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "framework/extensions/Vector3Extensions.h"
#include "sniper/Gunplay.h"
#include "sniper/enemies/EnemyFollowPathScript.h"

namespace palisk {

REGISTER_CLASS(EnemySoldierScript, EnemyScript);

void EnemySoldierScript::Initialize(std::shared_ptr<CharacterData> aCharacterData) {
    EnemyScript::Initialize(std::move(aCharacterData));
    animationEventListener = GetComponent<EnemyAnimationEventScript>();
    // This subscription holds a pointer to the enemy, so DestroyEnemy has to take it back before
    // the script goes.
    animationEventListener->OnEventFired.Add(this, &EnemySoldierScript::HandleAnimationEvent);
    body = Part("BodyCollider");
    head = Part("HeadCollider");
    bodyCollider = body->GetComponent<Collider>();
    headCollider = head->GetComponent<Collider>();
    shadow = Part("Root")->GetComponent<Renderer>();
}

void EnemySoldierScript::EnterState(std::string_view animationOverride) {
    // An override is used as the trigger's exact name; without one, a variant of the given name is
    // picked.
    const auto playOneOf = [&](std::string_view name) {
        SetTrigger(animationOverride.empty() ? AnyOf(name, 3) : std::string(animationOverride));
    };
    switch (state) {
        case States::Move: return SetBool("Run");
        case States::Cover: return SetBool("Crouch");
        case States::Fire: return SetTrigger("Fire");
        case States::Hit:
            // The follower is only switched off here, so it can be switched on again after the
            // flinch. Cheer removes it for good.
            if (followPathScript) followPathScript->SetEnabled(false);
            return playOneOf("Hit");
        case States::Die: return playOneOf("Die");
        case States::Cheer:
            RemoveFollowPathScript();
            // The draw may pass straight on to CheerIdle, through a nested SetState, so that a
            // crowd does not cheer in step. UpdateState later comes back here for another draw.
            return Random::Range(0, 3) == 0 ? SetTrigger("Cheer") : SetState(States::CheerIdle);
        case States::CheerIdle: {
            auto& record = Record<EnemySoldierData>();
            // A fresh delay is drawn on each entry, since UpdateState counts this same field down
            // to nothing.
            record.cheerIdleToCheerDelay = record.cheerIdleToCheer.GetRandomValue();
            return SetBool("Idle");
        }
        default: return;
    }
}

void EnemySoldierScript::UpdateState() {
    if (state == States::Cheer && AnimationDone()) {
        SetState(States::CheerIdle);
    } else if (state == States::CheerIdle && Time::CountDown(Record<EnemySoldierData>().cheerIdleToCheerDelay)) {
        SetState(States::Cheer);
    }
}

void EnemySoldierScript::FaceTarget() {
    // The target's height is replaced by the soldier's own, so he turns about the vertical axis
    // only and does not tilt towards a high post.
    if (targetReference) Object()->LookAt(Vector3Extensions::SetY(targetReference->Position(), Object()->Position().y));
}

void EnemySoldierScript::DestroyEnemy(bool aDelay) {
    animationEventListener->OnEventFired.RemoveAll(this);
    animationEventListener->DestroyComponent();
    EnemyScript::DestroyEnemy(aDelay);
}

void EnemySoldierScript::PlayAt(Ref<SceneObject> soldier, std::string_view sound) {
    constexpr float kEarshot = 250;  // metres
    Audio::PlaySFX3D(sound, soldier, 1, 0, kEarshot);
}

void EnemySoldierScript::BlowApart(Ref<SceneObject> soldier) {
    // Both effects read the soldier's object, so callers must do this before they destroy it.
    Effects::CreateGibs(soldier, "SoldierGibs_Prefab", "Effects/Gibs/", {0, -0.01f, 0}, false, true);
    Effects::Create("Effects/Explosions/EnemyBloodExplosion_Prefab", soldier->Position());
}

}  // namespace palisk
