#pragma once

#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace palisk::preview {

struct Tile {
    std::shared_ptr<Texture> picture;
    std::string caption;
};

/// Lays the tiles out in rows, each in a cell as large as the largest, with its caption underneath.
std::shared_ptr<Texture> ContactSheet(const std::vector<Tile>& tiles, int columns);

}  // namespace palisk::preview
