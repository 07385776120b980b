/*
 * Places an object by its local or world pose, with its scale as an option.
 */
#include "framework/extensions/TransformExtensions.h"

namespace palisk::TransformExtensions {

void Reset(Ref<SceneObject> object, bool scale) {
    object->SetLocalPose(kZero, kNoRotation);
    if (scale) object->SetLocalScale(kOne);
}

void ResetExcludeScale(Ref<SceneObject> object) {
    object->SetPosition(kZero);
    object->SetLocalRotation(kNoRotation);
}

void ResetTo(Ref<SceneObject> object, Ref<SceneObject> other, bool scale) {
    object->SetPose(other->Position(), other->Rotation());
    // The scale is copied as a local number, so under parents of different scale the two can
    // differ in world size.
    if (scale) object->SetLocalScale(other->LocalScale());
}

void ResetToParent(Ref<SceneObject> object, Ref<SceneObject> parent, bool scale) {
    // The parent comes first, because Reset works relative to the current one.
    object->SetParent(parent);
    Reset(object, scale);
}

void TurnTowards(Ref<SceneObject> object, Vec3 point, float share) {
    object->SetRotation(Lerp(object->Rotation(), LookRotation(point - object->Position()), share));
}

}  // namespace palisk::TransformExtensions
