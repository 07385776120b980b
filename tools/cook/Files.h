#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace palisk::cook {

std::optional<std::string> ReadBytes(const std::filesystem::path& path);

/// Writes beside the file and renames, so that a running game or another cooker never sees half of it.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

/// The sorted names of the files directly in a folder; none when it is missing.
std::vector<std::string> ListFiles(const std::filesystem::path& folder);

/// A hash of the bytes in hexadecimal.
std::string HashBytes(std::string_view bytes);

/// The hash of a file's content or of a folder's file names; empty when there is neither.
std::string Fingerprint(const std::filesystem::path& path);

}  // namespace palisk::cook
