/*
 * Applies one change across an object's hierarchy: to layers, parents, trails, sounds and particle
 * systems. The particle functions start from SystemsIn and treat each system it finds alike.
 * Destroy relies on UnparentChildrenWithDestroyOnParticles to move effects out first. The
 * functions for velocity, static scenery and mass look at the object's own components and not at
 * its descendants.
 */
#include "framework/extensions/ObjectExtensions.h"

#include "combat/effects/Effects.h"
#include "combat/effects/ParticleHelpers.h"
#include "engine/audio/SoundSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/RibbonTrail.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"

namespace palisk::ObjectExtensions {
namespace {

std::vector<Ref<ParticleSystem>> SystemsIn(Ref<SceneObject> object) {
    return object->GetComponentsInChildren<ParticleSystem>();
}

/// Never 0, which would let each system pick a seed of its own.
int DrawSeed(int highest) { return Random::Range(1, highest + 1); }

}  // namespace

void SetLayerRecursively(Ref<SceneObject> object, int layer) {
    for (const Ref<SceneObject>& below : object->Subtree()) below->SetLayer(layer);
}

void SetChildrenActiveRecursively(Ref<SceneObject> object, bool active) {
    for (const Ref<SceneObject>& child : object->Children()) {
        if (child) child->SetActive(active);
    }
}

std::vector<Ref<SceneObject>> UnparentChildren(Ref<SceneObject> object, bool onlyMeshes) {
    // The list is complete before the first object moves, so reparenting cannot disturb the walk.
    // With `onlyMeshes`, an object without a mesh stays under its parent and goes wherever that
    // goes.
    std::vector<Ref<SceneObject>> detached = object->Subtree(Search::Active);
    if (onlyMeshes) std::erase_if(detached, [](Ref<SceneObject> each) { return !each->GetComponent<MeshRenderer>(); });
    for (const Ref<SceneObject>& each : detached) each->SetParent(nullptr);
    return detached;
}

Ref<SceneObject> Clone(Ref<SceneObject> object, Ref<SceneObject> parent) {
    if (!object) return {};
    // Made at the root first, so that it stands where its original's local pose says whatever the parent's pose is.
    const Ref<SceneObject> clone = object->Clone();
    if (clone && parent) clone->SetParent(parent);
    return clone;
}

void UnparentChildrenWithDestroyOnParticles(Ref<SceneObject> object) {
    // Whatever hangs below such an effect moves along with it.
    for (const Ref<SceneObject>& below : object->Subtree(Search::Active)) {
        if (below->GetComponent<DestroyOnParticlesDone>()) below->SetParent(Effects::ParentObject());
    }
}

void Destroy(Ref<SceneObject> object) {
    // Has to come first: an effect still below the object would go with it.
    UnparentChildrenWithDestroyOnParticles(object);
    object->Destroy();
}

void ResetTrailInChildren(Ref<SceneObject> object) {
    for (const auto& trail : object->GetComponentsInChildren<RibbonTrail>()) trail->Clear();
}

void SetAudioSourcesInChildren(Ref<SceneObject> object, bool state) {
    for (const auto& source : object->GetComponentsInChildren<SoundSource>()) source->SetEnabled(state);
}

void SetEmissionInChildren(Ref<SceneObject> object, bool state) {
    for (const auto& system : SystemsIn(object)) system->emission = state;
}

void SetSizeInChildren(Ref<SceneObject> object, float size1, float size2) {
    // Only a negative second size means "none": 3 and -1 give {3, 3}, while 3 and 0 give {3, 0}.
    for (const auto& system : SystemsIn(object)) system->startSize = {size1, size2 < 0 ? size1 : size2};
}

void SetMeshInChildren(Ref<SceneObject> object, std::shared_ptr<Mesh> mesh) {
    for (const auto& system : SystemsIn(object)) system->shape.mesh = mesh;
}

void SetRadiusInChildren(Ref<SceneObject> object, float radius) {
    for (const auto& system : SystemsIn(object)) system->shape.radius = radius;
}

void SetSeedInChildren(Ref<SceneObject> object) {
    // Drawn once, outside the loop, so that the systems share one seed between 1 and 10000.
    const int seed = DrawSeed(10000);
    for (const auto& system : SystemsIn(object)) system->seed = seed;
}

void SetExternalForcesInChildren(Ref<SceneObject> object, bool state) {
    for (const auto& system : SystemsIn(object)) system->externalForces = state ? 1 : 0;
}

void SetLoopInChildren(Ref<SceneObject> object, bool state) {
    for (const auto& system : SystemsIn(object)) system->loop = state;
}

void EmitInChildren(Ref<SceneObject> object, int amount) {
    // Each system is asked for the full amount: 10 with three systems makes 30 in all.
    for (const auto& system : SystemsIn(object)) system->Emit(amount);
}

void PlayInChildren(Ref<SceneObject> object, bool onlyWhenStopped, bool randomSeed) {
    // One seed for the whole hierarchy. The 0 is never handed to a system, because the seed is
    // assigned only when `randomSeed` is set.
    const int seed = randomSeed ? DrawSeed(100000) : 0;
    for (const auto& system : SystemsIn(object)) {
        if (randomSeed) {
            // The test below reads the state after this stop. A system that was emitting and has
            // now stopped therefore plays again under the new seed, even with `onlyWhenStopped`.
            system->Stop();
            system->seed = seed;
        }
        if (!onlyWhenStopped || !system->IsEmitting()) system->Play();
    }
}

void StopInChildren(Ref<SceneObject> object, bool onlyWhenPlaying) {
    for (const auto& system : SystemsIn(object)) {
        // The test is whether the system still emits, not whether particles of it are left.
        if (!onlyWhenPlaying || system->IsEmitting()) system->Stop();
    }
}

void MatchVelocity(Ref<SceneObject> object, Ref<SceneObject> target) {
    const Ref<RigidBody> body = object->GetComponent<RigidBody>();
    const Ref<RigidBody> leader = target ? target->GetComponent<RigidBody>() : nullptr;
    // Both bodies are looked up before either velocity is written, so a missing target or body
    // changes nothing.
    if (!body || !leader) return;
    body->SetVelocity(leader->Velocity());
    body->SetAngularVelocity(leader->AngularVelocity());
}

bool IsStatic(Ref<SceneObject> object) {
    const Ref<MeshRenderer> renderer = object->GetComponent<MeshRenderer>();
    return renderer && renderer->IsInStaticBatch();
}

// Rests on size alone: bounds of 1 by 2 by 2 give 3. As they are world bounds, the object's scale
// counts, and turning it can change the result.
float CalculateMass(Ref<SceneObject> object) {
    const Ref<MeshRenderer> renderer = object->GetComponent<MeshRenderer>();
    return renderer ? Length(renderer->WorldBounds().Size()) : 0;
}

}  // namespace palisk::ObjectExtensions
