// Cooked assets by path, without file ending: "Materials/Glass", "Models/Soldier#Head".
//
// A path is looked up in each mounted folder in turn (the title's, then the common one), and then once more with
// "Mobile" taken out. Everyone who asks for a path shares one asset. It stays loaded, but see Unloading.h.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace palisk {

/// A ".txt" resource.
class TextAsset : public Asset {
public:
    std::string text;
};

/// A tree of objects to clone from (see ObjectTree.h). Use `shared_ptr<ObjectTemplate>` for a field that names one.
class ObjectTemplate : public Asset {
public:
    ~ObjectTemplate() override;
    Ref<SceneObject> root;
};

namespace Resources {

/// The folder that holds "common" and the titles' cooked folders: "assets" beside the executable.
std::filesystem::path CookedFolder();
/// Sets the folders to look in, in order, and forgets what was loaded.
void Mount(std::vector<std::filesystem::path> folders);
/// Mounts a cooked title folder ("sniper", "kart") in front of "common".
void MountTitle(std::string_view title);

/// The file for a path, given with its ending.
std::optional<std::filesystem::path> Locate(std::string_view file);
/// The file that an asset of this class would be loaded from.
std::optional<std::filesystem::path> Locate(const Type& assetClass, std::string_view path);
/// The paths of the resources directly in a folder, sorted.
std::vector<std::string> List(std::string_view folder);

/// Null when missing or of another class. A file that cannot be read is an engine fault.
std::shared_ptr<Asset> Find(const Type& assetClass, std::string_view path);
/// The same, but a miss is reported through Log::Missing.
std::shared_ptr<Asset> Load(const Type& assetClass, std::string_view path);

/// For a resource that is allowed to be absent.
template <class T>
std::shared_ptr<T> Find(std::string_view path) {
    return std::static_pointer_cast<T>(Find(TypeOf<T>(), path));
}
template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(Load(TypeOf<T>(), path));
}
/// The root of a template, ready to Clone; empty when missing.
Ref<SceneObject> LoadTemplate(std::string_view path);
/// Every template loaded so far.
std::vector<Ref<SceneObject>> LoadedTemplates();

/// Makes an asset from a file; `part` is what followed "#" in the path. Null for a missing part; throws for a bad file.
/// A class without a loader is read from a ".json" file by reflection, as the class that its key "class" names.
using Loader = std::shared_ptr<Asset> (*)(const std::filesystem::path& file, std::string_view part);
bool AddLoader(const Type& assetClass, std::string_view ending, Loader loader);

}  // namespace Resources
}  // namespace palisk

/// A class may have several, for different endings.
#define REGISTER_LOADER(T, ending, loader) PALISK_AT_START = Resources::AddLoader(TypeOf<T>(), ending, loader)
