#pragma once

#include <string>
#include <string_view>

namespace palisk {

/// Stands beside a record's field whose value is the name of a resource in one folder.
struct FolderContent {
    std::string_view folderPath;  // "Prefabs/Effects/MuzzleFlashes"

    /// folder + "/" + value. Unless `fullPath`, the folder is taken from after its "Prefabs/", as Loader wants it.
    std::string GetPath(std::string_view value, bool fullPath) const;
};

}  // namespace palisk
