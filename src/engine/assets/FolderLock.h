// One running game to a data folder: two that shared one would overwrite each other's saves and players.
#pragma once

#include <filesystem>

namespace palisk::FolderLock {

/// Holds `folder` for this process until it ends, by a lock on the folder itself, which the system lifts however the
/// process ends, so that a crash leaves nothing stale, and which nothing put in the folder, or taken out of it, can
/// block or lift. True once it is held, also when this process held it already; false when another process holds it.
/// A folder that this process held and that was deleted or moved away is not the one at the name any more: the one
/// there now is locked in turn, and the former stays held. Throws std::runtime_error when the folder cannot be made,
/// opened or locked (a file system without locks): a game must not run on a folder that it cannot hold.
bool Hold(const std::filesystem::path& folder);

/// A descriptor of its own for the folder at that name, where this process holds it, for the caller to close; -1 where
/// it does not hold the folder that stands there.
int Descriptor(const std::filesystem::path& folder);

}  // namespace palisk::FolderLock
