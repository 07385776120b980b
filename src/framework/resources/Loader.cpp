#include "framework/resources/Loader.h"

#include "engine/assets/Resources.h"
#include "engine/audio/SoundClip.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/render/Material.h"
#include "framework/extensions/TransformExtensions.h"
#include "framework/resources/zResources.h"
#include "framework/utils/ObjectSearch.h"

namespace palisk::Loader {
namespace {

template <class T>
std::shared_ptr<T> LoadFrom(std::string folder, std::string_view path) {
    return zResources::Load<T>(folder.append(path));
}

Ref<SceneObject> TemplateRoot(std::string_view path) {
    const auto loaded = LoadFrom<ObjectTemplate>("Prefabs/", path);
    return loaded ? loaded->root : nullptr;
}

}  // namespace

Ref<SceneObject> LoadTemplate(std::string_view path) {
    const Ref<SceneObject> root = TemplateRoot(path);
    if (!root) return {};
    const Ref<SceneObject> clone = root->Clone();
    if (clone) clone->name = path.substr(path.rfind('/') + 1);
    return clone;
}

Ref<SceneObject> AttachTemplate(std::string_view path, Ref<SceneObject> parent, bool scale) {
    const Ref<SceneObject> clone = LoadTemplate(path);
    if (clone) TransformExtensions::ResetToParent(clone, parent, scale);
    return clone;
}

Ref<SceneObject> LoadChildObject(std::string_view path, std::string_view childName) {
    const Ref<SceneObject> child = Utils::FindChild(TemplateRoot(path), childName);
    return child ? child->Clone() : nullptr;
}

std::shared_ptr<Material> LoadMaterial(std::string_view path, bool instance) {
    const auto shared = LoadFrom<Material>("Materials/", path);
    return shared && instance ? shared->Copy() : shared;
}

std::shared_ptr<Texture> LoadTexture(std::string_view path) { return LoadFrom<Texture>("Textures/", path); }

std::shared_ptr<SoundClip> LoadAudio(std::string_view path) { return LoadFrom<SoundClip>("Audio/", path); }

std::shared_ptr<PhysicsMaterial> LoadPhysicMaterial(std::string_view path) {
    return LoadFrom<PhysicsMaterial>("PhysicsMaterials/", path);
}

std::shared_ptr<Asset> LoadObject(std::string_view path) {
    // The file's ending tells these kinds; what is left is a data file, which names its own class.
    for (const Type* kind : {&TypeOf<Texture>(), &TypeOf<SoundClip>(), &TypeOf<TextAsset>()}) {
        if (Resources::Locate(*kind, path)) return zResources::Load(*kind, path);
    }
    if (path.starts_with("Prefabs/")) return zResources::Load<ObjectTemplate>(path);
    if (path.starts_with("Materials/")) return zResources::Load<Material>(path);
    return zResources::Load<Asset>(path);
}

std::shared_ptr<Texture> LoadTextureFullPath(std::string_view path) { return zResources::Load<Texture>(path); }

std::shared_ptr<TextAsset> LoadTextFile(std::string_view path) { return zResources::Load<TextAsset>(path); }

}  // namespace palisk::Loader
