// Whole-file reads and writes, and the folders that the application may write to.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace palisk::Files {

using Path = std::filesystem::path;

std::optional<std::string> Read(const Path& path);
/// Writes a temporary file, flushes it to the disk and renames it, so the old content survives a full disk or a kill.
/// Makes missing folders. False on failure.
bool WriteSafely(const Path& path, std::string_view bytes);
/// The local time as a name that says when a file was put aside takes it: "20250314-093012".
std::string Stamp();
/// A rename is durable only once its folder has been flushed. Does nothing where the folder cannot be opened.
void FlushFolder(const Path& folder);

/// Makes `<titleFolder>/Data` and links its "AssetBundles" to the cooked bundles; what stands there and is no link,
/// such as the real folder of a copy that followed the link, is kept beside it under a dated name. False when it cannot
/// be written.
bool UseDataFolder(const Path& titleFolder, const Path& bundles);
/// Mounts a title's resources and uses `<dataFolder>/<title>` as its folder. False when that cannot be written.
bool UseTitle(std::string_view title, const Path& dataFolder);
/// "palisk-air" in the user's data folder: $XDG_DATA_HOME, else ~/.local/share, where the home is $HOME or, with that
/// unset or empty, the password database's. Empty for a user without a home.
Path UsualDataFolder();
/// The three below throw until there is one.
bool HasDataFolder();
/// `<title folder>/Data`
Path ApplicationData();
/// The title folder itself.
Path PersistentData();
/// Holds the read-only files that ship with the game, "AssetBundles" among them.
Path StreamingAssets();

}  // namespace palisk::Files
