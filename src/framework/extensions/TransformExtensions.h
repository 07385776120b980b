#pragma once

#include "engine/core/SceneObject.h"

/// With `scale`, an operation sets the local scale too.
namespace palisk::TransformExtensions {

/// Onto its parent's origin.
void Reset(Ref<SceneObject> object, bool scale = true);
/// Onto the world's origin, with no local rotation.
void ResetExcludeScale(Ref<SceneObject> object);
/// Onto the other object's world pose.
void ResetTo(Ref<SceneObject> object, Ref<SceneObject> other, bool scale = true);
/// Under a new parent, and onto its origin.
void ResetToParent(Ref<SceneObject> object, Ref<SceneObject> parent, bool scale = true);
/// Turns it by that share of the way towards looking at a point.
void TurnTowards(Ref<SceneObject> object, Vec3 point, float share);
inline void UnParent(Ref<SceneObject> object) { object->SetParent(nullptr); }

}  // namespace palisk::TransformExtensions
