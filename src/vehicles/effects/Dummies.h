// Dummies are the empty objects that mark the places on a car for lights, flames and weapons.
#pragma once

#include "engine/core/SceneObject.h"

namespace palisk::Dummies {

/// model + kind + "1_Dummy", "2_Dummy" and so on anywhere under the root, up to the first that is missing.
std::vector<Ref<SceneObject>> FindSeries(Ref<SceneObject> root, std::string_view model, std::string_view kind);
/// A clone of the template under "Prefabs/", at its new parent's origin.
Ref<SceneObject> Attach(std::string_view templatePath, Ref<SceneObject> parent);
/// The same, lent by the template's pool.
Ref<SceneObject> AttachFromPool(std::string_view templatePath, Ref<SceneObject> parent);

}  // namespace palisk::Dummies
