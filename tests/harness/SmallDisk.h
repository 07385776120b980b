// A disk of a few megabytes that only this process sees, for cases that fill it: a tmpfs in a mount namespace of the
// process alone; and a file that nobody may write, root neither, for cases that find it so. Each needs a process that
// runs one thread, so it belongs in a ChildProcess body.
//
//     if (const std::string why = MountSmallDisk(folder); !why.empty()) { report "skip: " + why; return; }
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace palisk::test {

/// Mounts it at `at`, made if missing: empty once it is there, or why it cannot be made here. A user who is not root
/// gets a user namespace of its own, with its uid and gid mapped to themselves so that it owns what it writes.
std::string MountSmallDisk(const std::filesystem::path& at, std::size_t bytes = 2 << 20);
/// Mounts the file, which must be there, read-only over itself: its folder may still be written. Empty once it is so,
/// or why it cannot be made here. Files open for writing before keep writing.
std::string MountReadOnly(const std::filesystem::path& file);

}  // namespace palisk::test
