/*
 * Handles folder paths and picks free names for numbered pictures.
 */
#include "framework/utils/Folders.h"

#include <fmt/core.h>

namespace palisk::Utils {

std::filesystem::path GetParentFolder(const std::filesystem::path& path) {
    // Both "/a/b" and "/a/b/" give "/a": normalising leaves "/a/", and parent_path drops the last
    // separator.
    return (std::filesystem::absolute(path) / "..").lexically_normal().parent_path();
}

void CheckAndCreateDirectory(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::create_directories(path, ignored);
}

std::string GetUniqueCountedFileName(const std::filesystem::path& folder, std::string_view name, int start) {
    for (int counter = start;; ++counter) {
        const std::string counted = fmt::format("{} {:03}", name, counter);
        // Only the name is returned, without extension, and no file is created to reserve it.
        if (!std::filesystem::exists(folder / (counted + ".png"))) return counted;
    }
}

}  // namespace palisk::Utils
