/*
 * Times the start and the end of particle effects. ReleaseParticles detaches an effect, stops its
 * emission and leaves the rest to DestroyOnParticlesDone, which waits until no system is alive.
 * DelayParticles calls its subclass's SetRunning with false on creation and with true when the
 * frames are up, and may then add the same component. DestroyOnTrailRendererDone waits by the
 * clock instead, for the longest ribbon time.
 */
#include "combat/effects/ParticleHelpers.h"

#include "combat/effects/Effects.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/RibbonTrail.h"
#include "framework/extensions/ObjectExtensions.h"
#include "framework/resources/Pools.h"

namespace palisk {

REGISTER_CLASS(DestroyOnParticlesDone, Component);
REGISTER_CLASS(DestroyOnTrailRendererDone, Component);
REGISTER_CLASS(DestroyOnEmptyChildren, Component);
REGISTER_CLASS(DelayParticles, Component, framesUntilEmission, destroyOnParticlesDone);
REGISTER_CLASS(DelayParticlesEmission, DelayParticles);
REGISTER_CLASS(DelayParticlesPlay, DelayParticles);

void DestroyOnParticlesDone::OnCreate() {
    systems = Object()->GetComponentsInChildren<ParticleSystem>(Search::All);
    // A looping system would stay alive for good. The old setting is kept at the same index as its
    // system, for RestoreLoops.
    for (const Ref<ParticleSystem>& system : systems) loops.push_back(std::exchange(system->loop, false));
}

void DestroyOnParticlesDone::OnFrame() {
    // Systems destroyed in the meantime count as finished, and an object without systems is
    // cleared away in the first frame.
    if (std::ranges::any_of(systems, [](const auto& system) { return system && system->IsAlive(); })) return;
    RestoreLoops();
    Pools::ReturnObjectToPool(Object()->name, Object());
}

// An effect that is sent back to its pool early must loop again on its next use too.
void DestroyOnParticlesDone::OnDestroy() { RestoreLoops(); }

void DestroyOnParticlesDone::RestoreLoops() {
    for (std::size_t i = 0; i < loops.size(); ++i) {
        if (systems[i] && loops[i]) systems[i]->loop = true;
    }
    // With the list empty, the later call from OnDestroy changes nothing.
    loops.clear();
}

void DestroyOnTrailRendererDone::OnCreate() {
    const auto trails = Object()->GetComponentsInChildren<RibbonTrail>();
    if (trails.empty()) DestroyComponent();
    for (const Ref<RibbonTrail>& trail : trails) duration = std::max(duration, trail->time);
}

void DestroyOnTrailRendererDone::OnFrame() {
    Time::CountDown(duration);
    // Without ribbons `duration` is 0 from the start. The second test then keeps a component that
    // is only waiting for its removal from clearing the object away.
    if (duration > 0 || IsPendingDestruction()) return;
    Pools::ReturnObjectToPool(Object()->name, Object());
    DestroyComponent();
}

void DelayParticles::OnFrame() {
    // Tests before it subtracts: a value of 1 starts the particles in the second frame, 0 in the
    // first. A negative value moves away from 0.
    if (framesUntilEmission-- != 0) return;
    SetRunning(true);
    if (destroyOnParticlesDone) Object()->AddComponent<DestroyOnParticlesDone>();
    DestroyComponent();
}

void DelayParticlesEmission::SetRunning(bool running) { ObjectExtensions::SetEmissionInChildren(Object(), running); }

void DelayParticlesPlay::SetRunning(bool running) {
    running ? ObjectExtensions::PlayInChildren(Object()) : ObjectExtensions::StopInChildren(Object());
}

void ReleaseParticles(Ref<SceneObject> effect) {
    // Comes first, so that the effect no longer depends on the carrier, which may be removed right
    // after this call.
    effect->SetParent(Effects::Parent());
    ObjectExtensions::SetEmissionInChildren(effect, false);
    effect->AddComponent<DestroyOnParticlesDone>();
}

}  // namespace palisk
