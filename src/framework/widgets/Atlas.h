#pragma once

#include <vector>

#include "engine/ui/Sprite.h"

namespace palisk {

/// The sprites of one resource folder, by name.
class Atlas {
public:
    explicit Atlas(std::string_view folder);

    /// Null, with a warning, when there is none of that name.
    std::shared_ptr<Sprite> Get(std::string_view name) const;

    std::vector<std::shared_ptr<Sprite>> sprites;
};

class AtlasManager {
public:
    static inline std::shared_ptr<Atlas> optionsIconsAtlas;
    static inline std::shared_ptr<Atlas> unlockIconsAtlas;

    /// Makes no atlas.
    static void Initialize();
};

}  // namespace palisk
