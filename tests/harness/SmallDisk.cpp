#include "harness/SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cerrno>
#include <cstring>

namespace palisk::test {
namespace {

std::string Failed(const char* what) { return fmt::format("{}: {}", what, std::strerror(errno)); }

bool WriteFile(const char* path, const std::string& text) {
    const int file = open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0) return false;
    const bool written = write(file, text.data(), text.size()) == ssize_t(text.size());
    close(file);
    return written;
}

/// A namespace of its own where the user may make one, with the user as itself inside: without the maps every file
/// would belong to nobody, and creating one fails.
std::string EnterUserNamespace() {
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return Failed("no user namespace may be made");
    // A process may map its own gid only once it has given up changing its groups.
    if (!WriteFile("/proc/self/setgroups", "deny") || !WriteFile("/proc/self/uid_map", fmt::format("{0} {0} 1", uid)) ||
        !WriteFile("/proc/self/gid_map", fmt::format("{0} {0} 1", gid))) {
        return Failed("the user namespace's maps cannot be written");
    }
    return {};
}

std::string EnterMountNamespace() {
    if (unshare(CLONE_NEWNS) != 0) {
        if (std::string why = EnterUserNamespace(); !why.empty()) return why;
    }
    // Mounts made here must not reach the namespace that this one was copied from.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Failed("cannot make mounts private");
    return {};
}

}  // namespace

std::string MountSmallDisk(const std::filesystem::path& at, std::size_t bytes) {
    std::filesystem::create_directories(at);
    if (std::string why = EnterMountNamespace(); !why.empty()) return why;
    if (mount("tmpfs", at.c_str(), "tmpfs", 0, fmt::format("size={}", bytes).c_str()) != 0) {
        return Failed("cannot mount a small disk");
    }
    return {};
}

std::string MountReadOnly(const std::filesystem::path& file) {
    if (std::string why = EnterMountNamespace(); !why.empty()) return why;
    // A bind mount takes its flags from the remount that follows it, not from the first call.
    if (mount(file.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, file.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        return Failed("cannot mount the file read-only");
    }
    return {};
}

}  // namespace palisk::test
