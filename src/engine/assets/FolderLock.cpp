#include "engine/assets/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>

namespace palisk::FolderLock {
namespace {

std::mutex mutex;
std::set<std::filesystem::path> held;  // by this process, for the rest of its run

}  // namespace

bool Hold(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path where = std::filesystem::canonical(folder);
    const std::lock_guard lock(mutex);
    if (held.contains(where)) return true;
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
    held.insert(where);  // the descriptor stays open, and the lock with it
    return true;
}

}  // namespace palisk::FolderLock
