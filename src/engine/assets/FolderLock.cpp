#include "engine/assets/FolderLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>

namespace palisk::FolderLock {
namespace {

std::mutex mutex;
// By the folder's name: the descriptor that holds what stood there last. Descriptors of folders that were deleted or
// moved away stay open too, for the rest of the run.
std::map<std::filesystem::path, int> held;

/// Whether the descriptor is of the folder that stands at the name.
bool StandsAt(int descriptor, const std::filesystem::path& where) {
    struct stat open {
    }, named{};
    return fstat(descriptor, &open) == 0 && stat(where.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

}  // namespace

bool Hold(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path where = std::filesystem::canonical(folder);
    const std::lock_guard lock(mutex);
    if (const auto found = held.find(where); found != held.end() && StandsAt(found->second, where)) return true;
    // The folder rather than a file in it: a file there can be deleted, or be something that cannot be opened, while
    // a folder that is open stays the one locked whatever is done to what it holds. flock rather than a record lock,
    // which this process would lift whenever it closed the folder elsewhere, as each flush after a rename does.
    // Close-on-exec, so that a program the game starts does not inherit the hold and outlive it with it.
    const int opened = open(where.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (opened < 0) throw std::runtime_error(fmt::format("cannot open {}: {}", where.string(), std::strerror(errno)));
    int result;
    do {
        result = flock(opened, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int why = errno;
        close(opened);
        if (why == EWOULDBLOCK) return false;
        throw std::runtime_error(fmt::format("cannot lock {}: {}", where.string(), std::strerror(why)));
    }
    held[where] = opened;  // the descriptor stays open, and the lock with it
    return true;
}

int Descriptor(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path where = std::filesystem::canonical(folder, error);
    if (error) return -1;
    const std::lock_guard lock(mutex);
    const auto found = held.find(where);
    if (found == held.end() || !StandsAt(found->second, where)) return -1;
    return fcntl(found->second, F_DUPFD_CLOEXEC, 0);
}

}  // namespace palisk::FolderLock
