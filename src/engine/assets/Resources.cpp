/*
 * Finds cooked files in the mounted folders, turns them into assets and shelves them by class and
 * path. Registered loaders say which endings belong to a class; Find picks the shelf, and Fill
 * tries those endings in the order of registration, on the first request for a path only. Misses
 * and failures are shelved as null, so a broken file is reported as a fault once. Mount empties
 * the shelves, and UnloadUnused thins out those of the ".glb" classes.
 */
#include "engine/assets/Resources.h"

#include <fmt/format.h>

#include <set>
#include <utility>

#include "engine/assets/Files.h"
#include "engine/assets/ObjectTree.h"
#include "engine/assets/Unloading.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace palisk {

REGISTER_CLASS(TextAsset, Asset);
REGISTER_CLASS(ObjectTemplate, Asset);

// The template owns its tree. The root is still empty when the build failed.
ObjectTemplate::~ObjectTemplate() {
    if (root) root->DestroyNow();
}

namespace Resources {
namespace {

namespace fs = std::filesystem;

struct Format {
    const Type* assetClass;
    std::string_view ending;
    Loader loader;  // null: JSON, read by reflection
};

// A function's static, because AddLoader runs from the initialisers of several source files, whose
// order is not fixed: the list has to exist at the first call, whichever that is.
std::vector<Format>& Formats() {
    static std::vector<Format> formats;
    return formats;
}

// A format serves its class and those derived from it. The result is never empty, so Find may take
// its front: classes without a loader all share the shelf of Asset and the ending ".json".
std::vector<Format> FormatsOf(const Type& assetClass) {
    std::vector<Format> formats = Formats();
    std::erase_if(formats, [&](const Format& format) { return !assetClass.IsA(*format.assetClass); });
    if (formats.empty()) formats.push_back({&TypeOf<Asset>(), ".json", nullptr});
    return formats;
}

std::vector<fs::path> mounted;

/// By the class that has the loader, then by path; null remembers a miss. Never destroyed: assets may hold on to
/// devices that are gone by the time statics are.
using Shelf = std::map<std::string, std::shared_ptr<Asset>, std::less<>>;
auto& shelves = *new std::map<const Type*, Shelf>;

std::string_view WithoutPart(std::string_view path) { return path.substr(0, path.find('#')); }

// "Models/Soldier#Head" with ".glb" looks for "Models/Soldier.glb": the part names something
// inside the file.
std::optional<fs::path> Locate(const Format& format, std::string_view path) {
    return Resources::Locate(fmt::format("{}{}", WithoutPart(path), format.ending));
}

Json ReadJson(const fs::path& file) {
    std::optional<Json> json = Json::Parse(Files::Read(file).value_or(""));
    if (!json) throw std::runtime_error("not JSON");
    return *std::move(json);
}

std::shared_ptr<Asset> LoadText(const fs::path& file, std::string_view) {
    const auto asset = std::make_shared<TextAsset>();
    // Throws when the file cannot be read, which Find catches and reports.
    asset->text = Files::Read(file).value();
    return asset;
}

void Fill(std::shared_ptr<Asset>& slot, const Type& assetClass, std::string_view path) {
    for (const Format& format : FormatsOf(assetClass)) {
        const std::optional<fs::path> file = Locate(format, path);
        if (!file) continue;
        // Goes before the loader check, as templates are registered without a loader and would
        // otherwise be read by reflection.
        if (&assetClass == &TypeOf<ObjectTemplate>()) {
            // Shelved before it is built, because templates may name each other in a circle.
            const auto objectTemplate = std::make_shared<ObjectTemplate>();
            slot = objectTemplate;
            objectTemplate->root = ObjectTree::BuildTemplate(ReadJson(*file));
        } else if (format.loader) {
            // "Models/Soldier" has 14 characters, so the part of "Models/Soldier#Head" starts at
            // 15. Without a "#" the minimum keeps the start at the path's end, and the part is
            // empty.
            slot = format.loader(*file, path.substr(std::min(WithoutPart(path).size() + 1, path.size())));
        } else {
            const Json json = ReadJson(*file);
            slot = ReadAsset(json, json.Has("class") ? TypeOf<Asset>() : assetClass);
        }
        // The loader found no such part. The null stays on the shelf, and further endings are not
        // tried.
        if (!slot) return;
        slot->SetAssetPath(std::string(path));
        slot->OnLoaded();
        return;
    }
}

}  // namespace

REGISTER_LOADER(TextAsset, ".txt", LoadText);
REGISTER_LOADER(ObjectTemplate, ".json", nullptr);

// Taken from the running executable, so the working directory does not matter.
fs::path CookedFolder() { return fs::read_symlink("/proc/self/exe").parent_path() / "assets"; }

void Mount(std::vector<fs::path> folders) {
    mounted = std::move(folders);
    shelves.clear();
}

void MountTitle(std::string_view title) { Mount({CookedFolder() / title, CookedFolder() / "common"}); }

std::optional<fs::path> Locate(std::string_view file) {
    if (file.starts_with('/') || Contains(file, "..")) return std::nullopt;
    for (const fs::path& folder : mounted) {
        std::error_code error;
        if (fs::is_regular_file(folder / file, error)) return folder / file;
    }
    // Tried only after each folder has been searched for the full name, so "MobileMenu" in the
    // common folder wins over "Menu" in the title's. The shorter name goes through the same
    // checks.
    return Contains(file, "Mobile") ? Locate(ReplaceAll(file, "Mobile", "")) : std::nullopt;
}

std::optional<fs::path> Locate(const Type& assetClass, std::string_view path) {
    for (const Format& format : FormatsOf(assetClass)) {
        if (auto file = Locate(format, path)) return file;
    }
    return std::nullopt;
}

std::vector<std::string> List(std::string_view folder) {
    // The set merges a resource that stands in several folders, or under several endings, into one
    // path.
    std::set<std::string> paths;
    for (const fs::path& root : mounted) {
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(root / folder, error)) {
            if (entry.is_regular_file()) paths.insert(fs::path(folder) / entry.path().stem());
        }
    }
    return {paths.begin(), paths.end()};
}

std::shared_ptr<Asset> Find(const Type& assetClass, std::string_view path) {
    Shelf& shelf = shelves[FormatsOf(assetClass).front().assetClass];
    auto entry = shelf.find(path);
    if (entry == shelf.end()) {
        // Shelved as null before loading, so an asset that asks for itself on the way gets a miss
        // instead of loading without end. Nested loads may add to the shelf, as a map's iterators
        // outlast insertion.
        entry = shelf.emplace(path, nullptr).first;
        try {
            Fill(entry->second, assetClass, path);
        } catch (const std::exception& error) {
            // A template is already on its shelf when its build throws, so the slot has to be
            // cleared.
            entry->second = nullptr;
            Log::Fault(fmt::format("cannot load \"{}\": {}", path, error.what()));
        }
    }
    const std::shared_ptr<Asset>& asset = entry->second;
    // Classes can share a shelf, so the asset found may be of another class than the one asked
    // for. The casts in the typed Find and Load rely on this check.
    return asset && ValueOf(*asset).type->IsA(assetClass) ? asset : nullptr;
}

std::shared_ptr<Asset> Load(const Type& assetClass, std::string_view path) {
    std::shared_ptr<Asset> asset = Find(assetClass, path);
    if (!asset) Log::Missing("resource", path);
    return asset;
}

Ref<SceneObject> LoadTemplate(std::string_view path) {
    const auto objectTemplate = Load<ObjectTemplate>(path);
    return objectTemplate ? objectTemplate->root : nullptr;
}

std::vector<Ref<SceneObject>> LoadedTemplates() {
    std::vector<Ref<SceneObject>> roots;
    for (const auto& [path, asset] : shelves[&TypeOf<ObjectTemplate>()]) {
        // Skips remembered misses and templates whose tree is not finished.
        if (asset && static_cast<ObjectTemplate&>(*asset).root)
            roots.push_back(static_cast<ObjectTemplate&>(*asset).root);
    }
    return roots;
}

void UnloadUnused() {
    // Several entries may share one model, so all let go first; then those that live on return to their shelves.
    std::vector<std::tuple<Shelf*, std::string, std::weak_ptr<Asset>>> released;
    for (const Format& format : Formats()) {
        if (format.ending != ".glb") continue;
        Shelf& shelf = shelves[format.assetClass];
        // The weak pointers keep nothing alive: once the emptied shelf's old content goes at the
        // end of this loop, an asset lives on only if something else holds it.
        for (const auto& [path, asset] : std::exchange(shelf, {})) released.emplace_back(&shelf, path, asset);
    }
    for (const auto& [shelf, path, asset] : released) {
        // A remembered miss counts as expired too, so it is forgotten and its file is looked for
        // again.
        if (!asset.expired()) shelf->emplace(path, asset.lock());
    }
}

bool AddLoader(const Type& assetClass, std::string_view ending, Loader loader) {
    Formats().push_back({&assetClass, ending, loader});
    return true;
}

}  // namespace Resources
}  // namespace palisk
