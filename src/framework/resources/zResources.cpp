#include "framework/resources/zResources.h"

#include <fmt/core.h>

#include "engine/assets/Resources.h"
#include "framework/save/Data.h"

namespace palisk::zResources {

std::shared_ptr<Asset> Load(const Type& kind, std::string_view path) {
    if (const auto cached = Data::cachedResources.find(path); cached != Data::cachedResources.end()) {
        if (!cached->second) return nullptr;
        if (std::shared_ptr<Asset> asset = cached->second->lock()) {
            if (ValueOf(*asset).type->IsA(kind)) return asset;
            throw std::logic_error(
                fmt::format("The resource {} is a {}, not a {}", path, ClassNameOf(*asset), kind.name));
        }
    }
    std::shared_ptr<Asset> asset = Resources::Load(kind, path);
    auto& entry = Data::cachedResources[std::string(path)];
    entry.reset();
    if (asset) entry = asset;
    return asset;
}

}  // namespace palisk::zResources
