// Small components that start effects late or clear them away. "Clearing away" hands the object to the pool that bears
// its name, or destroys it when there is none.
#pragma once

#include "engine/core/Component.h"

namespace palisk {

class ParticleSystem;

/// Switches looping off on and below its object, and clears the object away when the last particle has gone.
class DestroyOnParticlesDone : public Component {
private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void RestoreLoops();

    std::vector<Ref<ParticleSystem>> systems;
    std::vector<bool> loops;
};

/// Clears its object away when the longest ribbon below it has faded. Without ribbons it only removes itself.
class DestroyOnTrailRendererDone : public Component {
private:
    void OnCreate() override;
    void OnFrame() override;

    float duration = 0;  // seconds left
};

/// A marker for templates; it does nothing.
class DestroyOnEmptyChildren : public Component {};

/// Holds the particles on and below its object back for some frames, then removes itself.
class DelayParticles : public Component {
public:
    int framesUntilEmission = 1;
    bool destroyOnParticlesDone = true;

private:
    virtual void SetRunning(bool running) = 0;
    void OnCreate() override { SetRunning(false); }
    void OnFrame() override;
};

/// ... by their emission switch.
class DelayParticlesEmission : public DelayParticles {
    void SetRunning(bool running) override;
};

/// ... by stopping and playing them.
class DelayParticlesPlay : public DelayParticles {
    void SetRunning(bool running) override;
};

/// Moves a particle effect under the effects manager and lets it die down there, so that it outlives what carried it.
void ReleaseParticles(Ref<SceneObject> effect);

}  // namespace palisk
