#pragma once

#include <memory>

#include "engine/core/SceneObject.h"

namespace palisk {

class Mesh;

/// "InChildren" covers the object itself and its active descendants.
namespace ObjectExtensions {

/// Inactive descendants too.
void SetLayerRecursively(Ref<SceneObject> object, int layer);
/// The direct children; deeper ones keep their own flags.
void SetChildrenActiveRecursively(Ref<SceneObject> object, bool active);
/// Makes roots of the object and its active descendants, or of those with a mesh, and lists them.
std::vector<Ref<SceneObject>> UnparentChildren(Ref<SceneObject> object, bool onlyMeshes = false);
/// Nothing for a missing object.
Ref<SceneObject> Clone(Ref<SceneObject> object, Ref<SceneObject> parent = {});

/// Hands self-removing particle effects to the effects manager, so that they outlast the object.
void UnparentChildrenWithDestroyOnParticles(Ref<SceneObject> object);
/// Does that, then destroys the object.
void Destroy(Ref<SceneObject> object);

void ResetTrailInChildren(Ref<SceneObject> object);
void SetAudioSourcesInChildren(Ref<SceneObject> object, bool state);

// Particle systems

void SetEmissionInChildren(Ref<SceneObject> object, bool state);
/// A random start size between the two; `size1` alone when `size2` is negative.
void SetSizeInChildren(Ref<SceneObject> object, float size1, float size2 = -1);
void SetMeshInChildren(Ref<SceneObject> object, std::shared_ptr<Mesh> mesh);
void SetRadiusInChildren(Ref<SceneObject> object, float radius);
void SetSeedInChildren(Ref<SceneObject> object);
void SetExternalForcesInChildren(Ref<SceneObject> object, bool state);
void SetLoopInChildren(Ref<SceneObject> object, bool state);
void EmitInChildren(Ref<SceneObject> object, int amount);
void PlayInChildren(Ref<SceneObject> object, bool onlyWhenStopped = false, bool randomSeed = false);
void StopInChildren(Ref<SceneObject> object, bool onlyWhenPlaying = false);

// Bodies

/// Copies the target's linear and angular velocity, when both have a rigid body.
void MatchVelocity(Ref<SceneObject> object, Ref<SceneObject> target);
/// Whether its own mesh is drawn as static scenery.
bool IsStatic(Ref<SceneObject> object);
/// The diagonal of its own mesh's world bounds; 0 without one.
float CalculateMass(Ref<SceneObject> object);

}  // namespace ObjectExtensions
}  // namespace palisk
