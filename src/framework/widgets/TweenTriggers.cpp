/*
 * Starts tweens from routines and delayed calls. The stars run in an endless round that lights one
 * child after another with random pauses, for as long as runSequence is set. WaitForAnimation
 * first disables its object's tweens, then plays them after a delay, in a loop, or both.
 */
#include "framework/widgets/TweenTriggers.h"

#include "framework/interface/Interface.h"
#include "framework/tweens/ShapeTweens.h"

namespace palisk {

REGISTER_CLASS(StarsScript, Component, runSequence);
REGISTER_CLASS(WaitForAnimation, Component, playOnEnable, timeToWait, looping);

namespace {
Wait ShortPause() { return Seconds(Random::Range(0.1f, 1.0f)); }
}  // namespace

void StarsScript::OnEnable() {
    for (const Ref<SceneObject>& star : Object()->Children()) star->SetActive(false);
    if (runSequence) StartSequence();
}

void StarsScript::StartSequence() {
    runSequence = true;
    Run(Sequence(), "Sequence");
}

void StarsScript::StopSequence() {
    runSequence = false;
    StopRoutines();
}

Routine StarsScript::Sequence() {
    while (runSequence) {
        co_await StarsSequence();
        // Also makes the loop wait when there are no children, so it can't spin within one frame.
        co_await ShortPause();
    }
}

Routine StarsScript::StarsSequence() {
    for (int i = 0; i < Object()->ChildCount() && runSequence; ++i) {
        ActivateStar(Object()->Child(i));
        co_await ShortPause();
    }
}

void StarsScript::ActivateStar(Ref<SceneObject> star) {
    const Vec3 scale(Random::Range(0.1f, 2.0f));
    star->SetLocalScale(scale);
    // The tween has to start from the same random size that the star was just given, or it would
    // jump.
    star->GetComponent<ZTweenScale>()->from = scale;
    const float duration = Random::Range(1.0f, 3.0f);
    // One duration for the star's tweens keeps them in step with each other.
    for (const Ref<ZTweener>& tween : star->GetComponentsInChildren<ZTweener>(Search::All)) tween->duration = duration;
    Interface::PlayZTweens(star);
}

void WaitForAnimation::OnEnable() {
    Interface::DisableZTweens(Object());
    // Ends the loop of an earlier enable, so that two never run side by side.
    StopRoutines();
    if (playOnEnable) CallAfter(timeToWait, [this] { PlayZTweens(); });
    Run(Loop());
}

Routine WaitForAnimation::Loop() {
    while (looping) {
        co_await RealSeconds(timeToWait);
        PlayZTweens();
    }
}

void WaitForAnimation::PlayZTweens() { Interface::PlayZTweens(Object()); }

}  // namespace palisk
