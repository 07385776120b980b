#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Maths.h"

namespace palisk {

class Texture;

/// A picture for the interface. Any picture resource loads as one; AssetName() is the last part of its path.
class Sprite : public Asset {
public:
    std::shared_ptr<Texture> texture;

    /// In pixels.
    Vec2 Size() const;
};

}  // namespace palisk
