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

constexpr const char* kLockFile = "game.lock";

std::mutex mutex;
std::set<std::filesystem::path> held;  // by this process, for the rest of its run

}  // namespace

bool Hold(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::filesystem::path where = std::filesystem::canonical(folder);
    const std::lock_guard lock(mutex);
    if (held.contains(where)) return true;
    // Close-on-exec, so that a program the game starts does not inherit the hold and outlive it with it.
    const int file = open((where / kLockFile).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        throw std::runtime_error(fmt::format("cannot open {}: {}", (where / kLockFile).string(), std::strerror(errno)));
    }
    int result;
    do {
        result = flock(file, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int why = errno;
        close(file);
        if (why == EWOULDBLOCK) return false;
        throw std::runtime_error(fmt::format("cannot lock {}: {}", (where / kLockFile).string(), std::strerror(why)));
    }
    held.insert(where);  // the descriptor stays open, and the lock with it
    return true;
}

}  // namespace palisk::FolderLock
