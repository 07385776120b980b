#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace palisk::store {

/// A number with its noun, which takes an s for any number but one: "1 player", "2 players", "0 bytes".
inline std::string Counted(std::uintmax_t count, std::string_view noun) {
    return fmt::format("{} {}{}", count, noun, count == 1 ? "" : "s");
}

/// What the store found wrong with its file, each with a sentence for the person at the big screen, or none where only
/// the log is to know, and the details for the log. The start's thread and the writer's add them; the frame takes them.
class Notices {
public:
    struct Notice {
        std::string sentence;
        std::string detail;
    };

    void Add(std::string sentence, std::string detail) {
        const std::lock_guard lock(mutex);
        notices.push_back({std::move(sentence), std::move(detail)});
    }
    std::vector<Notice> Take() {
        const std::lock_guard lock(mutex);
        return std::exchange(notices, {});
    }

private:
    std::mutex mutex;  // guards `notices`
    std::vector<Notice> notices;
};

}  // namespace palisk::store
