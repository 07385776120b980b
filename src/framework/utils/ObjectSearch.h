// Searches of the scene. Each Find gives nothing when nothing matches or the object to search is missing.
#pragma once

#include "engine/core/SceneObject.h"

namespace palisk {

class Material;

namespace Utils {

/// Among all objects, inactive ones included, and then in the loaded templates.
Ref<SceneObject> Find(std::string_view name);
/// Depth first from the object itself, inactive ones included.
Ref<SceneObject> FindChild(Ref<SceneObject> object, std::string_view name);
/// The same, but throws when there is none: for parts that a template must have.
Ref<SceneObject> RequireChild(Ref<SceneObject> object, std::string_view name);
Ref<SceneObject> FindChildByNameContains(Ref<SceneObject> object, std::string_view text);
/// The last direct child of that name.
Ref<SceneObject> FindChildSimple(Ref<SceneObject> object, std::string_view name);
Ref<SceneObject> FindChildAbsolute(Ref<SceneObject> object, const std::vector<std::string>& names);
std::vector<Ref<SceneObject>> FindObjectsWithLayer(int layer);
/// Climbs while the parent is on the layer, 15 levels at most.
Ref<SceneObject> FindTopParentInCurrentLayer(Ref<SceneObject> object, int layer);
/// The nearest of the object and its ancestors that has the tag, else the object.
Ref<SceneObject> FindTopParentWithTag(Ref<SceneObject> object, std::string_view tag);
std::shared_ptr<Material> FindMaterialInChildren(Ref<SceneObject> object, std::string_view name);
inline Ref<SceneObject> Search(Ref<SceneObject> object, std::string_view name) { return FindChild(object, name); }

}  // namespace Utils
}  // namespace palisk
