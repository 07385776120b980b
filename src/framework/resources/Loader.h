#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/SceneObject.h"

namespace palisk {

class SoundClip;
class Material;
class PhysicsMaterial;
class TextAsset;
class Texture;

/// Loads resources from their kind's folder. A missing one gives nothing and is reported as missing content;
/// ask Resources::Find for one that may be absent.
namespace Loader {

/// A new clone of "Prefabs/" + path, named after the last part of the path.
Ref<SceneObject> LoadTemplate(std::string_view path);
/// The same, on the parent's origin. Without `scale` it keeps the size that it was made in.
Ref<SceneObject> AttachTemplate(std::string_view path, Ref<SceneObject> parent, bool scale = true);
/// A new clone of the first object of that name in the template.
Ref<SceneObject> LoadChildObject(std::string_view path, std::string_view childName);

/// "Materials/" + path: the shared material, or with `instance` a copy of one's own.
std::shared_ptr<Material> LoadMaterial(std::string_view path, bool instance = false);
/// "Textures/" + path
std::shared_ptr<Texture> LoadTexture(std::string_view path);
/// "Audio/" + path
std::shared_ptr<SoundClip> LoadAudio(std::string_view path);
/// "PhysicsMaterials/" + path
std::shared_ptr<PhysicsMaterial> LoadPhysicMaterial(std::string_view path);

// These take the whole path.
std::shared_ptr<Asset> LoadObject(std::string_view path);
std::shared_ptr<Texture> LoadTextureFullPath(std::string_view path);
std::shared_ptr<TextAsset> LoadTextFile(std::string_view path);

}  // namespace Loader
}  // namespace palisk
