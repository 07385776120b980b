/*
 * Follows one name in a folder through inotify. Both questions first read all the notices that
 * wait, which update whether the name is there and whether it was ever gone.
 */
#include "harness/NameWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <stdexcept>
#include <string_view>

namespace palisk::test {

NameWatch::NameWatch(const std::filesystem::path& folder, std::string watched)
    : name(std::move(watched)), watch(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (watch < 0 ||
        inotify_add_watch(watch, folder.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO) < 0) {
        throw std::runtime_error("cannot watch " + folder.string());
    }
}

NameWatch::~NameWatch() { close(watch); }

bool NameWatch::EverEmpty() {
    ReadChanges();
    return everEmpty;
}

bool NameWatch::Taken() {
    ReadChanges();
    return there;
}

void NameWatch::ReadChanges() {
    alignas(inotify_event) char buffer[1 << 16];
    // The descriptor does not block, so read gives -1 once nothing waits.
    for (ssize_t size; (size = read(watch, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + size;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            if (event->len > 0 && std::string_view(event->name) == name) {
                if (event->mask & (IN_DELETE | IN_MOVED_FROM)) there = false;
                if (event->mask & (IN_CREATE | IN_MOVED_TO)) there = true;
                // Judged at each notice, so a gap stays noted even if the name is back within the
                // same read. A file renamed over the name gives only IN_MOVED_TO, hence no gap.
                everEmpty |= !there;
            }
            at += sizeof(inotify_event) + event->len;
        }
    }
}

}  // namespace palisk::test
