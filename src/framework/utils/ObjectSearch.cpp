/*
 * Looks up scene objects and materials by name, layer or tag, either downwards through children or
 * upwards through parents. Most of the downward searches accept a null object and return null, so
 * their results can be passed on to one another unchecked. FindChildAbsolute builds on this by
 * repeating FindChildSimple for each step of a path.
 */
#include "framework/utils/ObjectSearch.h"

#include "engine/assets/Resources.h"
#include "engine/core/Text.h"
#include "engine/render/MeshRenderer.h"

namespace palisk::Utils {
namespace {

constexpr int kMaxClimb = 15;  // levels

}  // namespace

Ref<SceneObject> Find(std::string_view name) {
    if (const auto inScene = SceneObject::FindInScene(name, Search::All)) return inScene;
    // Templates come second, so an object in the scene wins over a template part of the same name.
    for (const Ref<SceneObject>& root : Resources::LoadedTemplates()) {
        if (const auto inTemplate = root->FindDeep(name)) return inTemplate;
    }
    return {};
}

Ref<SceneObject> FindChild(Ref<SceneObject> object, std::string_view name) {
    return object ? object->FindDeep(name) : nullptr;
}

Ref<SceneObject> RequireChild(Ref<SceneObject> object, std::string_view name) {
    // The object itself must not be null here. Require runs only after the search has failed, to
    // raise the error.
    const Ref<SceneObject> part = object->FindDeep(name);
    return part ? part : object->Require(name);
}

Ref<SceneObject> FindChildByNameContains(Ref<SceneObject> object, std::string_view text) {
    if (!object) return {};
    for (const Ref<SceneObject>& below : object->Subtree()) {
        if (Contains(below->name, text)) return below;
    }
    return {};
}

Ref<SceneObject> FindChildSimple(Ref<SceneObject> object, std::string_view name) {
    // Counts down so that the last of several children with the same name is found first.
    for (int i = object ? object->ChildCount() : 0; i-- > 0;) {
        if (object->Child(i)->name == name) return object->Child(i);
    }
    return {};
}

Ref<SceneObject> FindChildAbsolute(Ref<SceneObject> object, const std::vector<std::string>& names) {
    // Each name goes one level down. A missing step leaves null, which the remaining steps pass
    // through, and an empty list returns the object itself.
    for (const std::string& name : names) object = FindChildSimple(object, name);
    return object;
}

std::vector<Ref<SceneObject>> FindObjectsWithLayer(int layer) {
    std::vector<Ref<SceneObject>> found;
    for (const Ref<SceneObject>& root : SceneObject::Roots()) {
        for (const Ref<SceneObject>& object : root->Subtree(Search::Active)) {
            if (object->Layer() == layer) found.push_back(object);
        }
    }
    // Callers get the last object of the last root first.
    std::ranges::reverse(found);
    return found;
}

Ref<SceneObject> FindTopParentInCurrentLayer(Ref<SceneObject> object, int layer) {
    // Only the parent's layer is tested, so the starting object may be on another one.
    for (int i = 0; i < kMaxClimb && object && object->Parent() && object->Parent()->Layer() == layer; ++i) {
        object = object->Parent();
    }
    return object;
}

Ref<SceneObject> FindTopParentWithTag(Ref<SceneObject> object, std::string_view tag) {
    for (Ref<SceneObject> above = object; above; above = above->Parent()) {
        if (above->tag == tag) return above;
    }
    return object;
}

std::shared_ptr<Material> FindMaterialInChildren(Ref<SceneObject> object, std::string_view name) {
    if (!object) return nullptr;
    for (const auto& renderer : object->GetComponentsInChildren<MeshRenderer>()) {
        const std::shared_ptr<Material> material = renderer->SharedMaterial();
        if (material && material->AssetName() == name) return material;
    }
    return nullptr;
}

}  // namespace palisk::Utils
