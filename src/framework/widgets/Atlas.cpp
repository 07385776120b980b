/*
 * Loads the sprites that a resource folder lists and finds them again by asset name. Entries that
 * give no sprite are skipped, and the search is linear, so the first of two equal names wins.
 */
#include "framework/widgets/Atlas.h"

#include "engine/assets/Resources.h"
#include "framework/debug/Debug.h"

namespace palisk {

Atlas::Atlas(std::string_view folder) {
    for (const std::string& path : Resources::List(folder)) {
        if (auto sprite = Resources::Find<Sprite>(path)) sprites.push_back(std::move(sprite));
    }
}

std::shared_ptr<Sprite> Atlas::Get(std::string_view name) const {
    const auto found = std::ranges::find(sprites, name, &Sprite::AssetName);
    if (found != sprites.end()) return *found;
    Debug::LogWarning("[AtlasManager] Get failed to get: {}, returning NULL.", name);
    return nullptr;
}

void AtlasManager::Initialize() { Debug::Log("[AtlasManager] Initialized. No atlasses initialized at this moment!"); }

}  // namespace palisk
