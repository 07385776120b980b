// Small components that start tweens by themselves.
#pragma once

#include "engine/core/Component.h"

namespace palisk {

/// Makes its children, each with a scale tween, twinkle one after another at random sizes and speeds.
class StarsScript : public Component {
public:
    bool runSequence = false;

    void StartSequence();
    /// Leaves the stars as they are.
    void StopSequence();
    void ActivateStar(Ref<SceneObject> star);

private:
    void OnEnable() override;
    Routine Sequence();
    Routine StarsSequence();
};

/// Holds back the tweens on its object, and plays them later or over and over.
class WaitForAnimation : public Component {
public:
    bool playOnEnable = false;  // once, after `timeToWait` of game time
    float timeToWait = 0;       // seconds
    bool looping = false;       // after every `timeToWait` of real time

    void PlayZTweens();

private:
    void OnEnable() override;
    void OnDisable() override { CancelCalls(); }
    Routine Loop();
};

}  // namespace palisk
