// Folders and numbered files on the disk.
#pragma once

#include <filesystem>
#include <string>

namespace palisk::Utils {

std::filesystem::path GetParentFolder(const std::filesystem::path& path);
/// A failure shows when something is written there.
void CheckAndCreateDirectory(const std::filesystem::path& path);
/// "name 001", or the first later number that no PNG in the folder has.
std::string GetUniqueCountedFileName(const std::filesystem::path& folder, std::string_view name, int start);

}  // namespace palisk::Utils
