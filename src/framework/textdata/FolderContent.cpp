/*
 * Joins a resource name to its folder, either whole or cut to the part after "Prefabs/".
 */
#include "framework/textdata/FolderContent.h"

#include <fmt/core.h>

#include <stdexcept>

namespace palisk {

std::string FolderContent::GetPath(std::string_view value, bool fullPath) const {
    constexpr std::string_view kTemplates = "Prefabs/";
    std::string_view folder = folderPath;
    if (!fullPath) {
        // With the value "Flash", "Prefabs/Effects/MuzzleFlashes" gives
        // "Effects/MuzzleFlashes/Flash"; a folder without "Prefabs/" throws.
        const std::size_t at = folder.find(kTemplates);
        if (at == folder.npos) throw std::logic_error(fmt::format("{} is not a folder of templates", folder));
        folder.remove_prefix(at + kTemplates.size());
    }
    return fmt::format("{}/{}", folder, value);
}

}  // namespace palisk
