// Small steps that the posts' weapons and the enemies' have in common.
#pragma once

#include "engine/core/Component.h"

namespace palisk {

class Animator;

/// The direction, turned by that many degrees about a random axis.
inline Vec3 Scatter(Vec3 direction, float degrees) { return AngleAxis(degrees, Random::OnUnitSphere()) * direction; }

/// The name with a random number from 1 to `count` after it.
std::string AnyOf(std::string_view name, int count);

/// A resource folder's name, with "Mobile" after it on a mobile platform.
std::string PlatformFolder(std::string_view folder);

/// At the size that it was made in. Empty when it is missing.
Ref<SceneObject> AttachMuzzleFlash(std::string_view name, Ref<SceneObject> muzzle);

/// Resets every trigger but "Fire", so that a shot that was asked for is still shown.
void ResetTriggers(Animator& animator);

}  // namespace palisk
