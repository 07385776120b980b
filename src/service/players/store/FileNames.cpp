#include "service/players/store/FileNames.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>

#include "engine/assets/Files.h"
#include "service/players/store/Notices.h"
#include "service/players/store/PlayersTable.h"

namespace palisk::store::FileNames {
namespace {

namespace fs = std::filesystem;

/// The smallest page there is; a file of the store holds its schema and the players' table in pages of their own.
constexpr std::uintmax_t kSmallestPage = 512;

/// Whether a regular file is too short to be a store with its schema: shorter than its first page, or than the
/// smallest page when it has no header to say.
bool TooShort(const fs::path& file, std::uintmax_t size) {
    constexpr std::size_t kHeader = 100;
    if (size < kHeader) return true;
    std::ifstream in(file, std::ios::binary);
    char header[kHeader] = {};
    in.read(header, kHeader);
    if (!in || std::memcmp(header, "SQLite format 3", 16) != 0) return size < kSmallestPage;
    const unsigned pageSize =
        unsigned(static_cast<unsigned char>(header[16])) << 8 | static_cast<unsigned char>(header[17]);
    return size < (pageSize == 1 ? 65536u : std::max<std::uintmax_t>(pageSize, kSmallestPage));
}

/// What stands at one of the store's names where SQLite needs a file of its own, in words for the big screen ("a
/// folder"); empty for nothing, or for what may be used. `main` for the players' file, which may be a link to a file.
std::string Unusable(const fs::path& name, bool main) {
    std::error_code error;
    const fs::file_status own = fs::symlink_status(name, error);
    if (!fs::exists(own)) return {};
    if (fs::is_symlink(own)) {
        const fs::file_status target = fs::status(name, error);
        if (error.value() == ELOOP) return "a link that leads round in a circle";
        if (!fs::exists(target)) return "a link that leads nowhere";
        if (!main) return "a link";
        if (fs::is_directory(target)) return "a link to a folder";
        if (!fs::is_regular_file(target)) return "a link to a device";
    } else if (fs::is_directory(own)) {
        return "a folder";
    } else if (!fs::is_regular_file(own)) {
        return "not a file";
    }
    if (!main) return {};
    const std::uintmax_t size = fs::file_size(name, error);
    return !error && TooShort(name, size) ? fmt::format("a file of {} bytes, too short to hold any players", size)
                                          : std::string();
}

bool Taken(const fs::path& name) { return fs::exists(fs::symlink_status(name)); }

void MoveItsLogs(const fs::path& file, const fs::path& aside, std::error_code& error) {
    for (const char* suffix : {"-wal", "-journal"}) {
        if (!Taken(WithSuffix(file, suffix))) continue;
        fs::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix), error);
        if (error) return;
    }
    std::error_code ignored;
    fs::remove(WithSuffix(file, "-shm"), ignored);
}

}  // namespace

fs::path WithSuffix(const fs::path& file, std::string_view suffix) { return file.string() + std::string(suffix); }

fs::path Dated(const fs::path& file, std::string_view why) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int again = 1;; ++again) {
        const std::string count = again > 1 ? fmt::format("-{}", again) : "";
        fs::path name = file;
        name.replace_filename(
            fmt::format("{}.{}-{}{}{}", file.stem().string(), why, stamp, count, file.extension().string()));
        const auto free = [&](const char* suffix) { return !Taken(WithSuffix(name, suffix)); };
        if (free("") && free("-wal") && free("-shm") && free("-journal")) return name;
    }
}

void Clear(const fs::path& file, Notices& notices) {
    if (file.empty()) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path name = WithSuffix(file, suffix);
        const std::string what = Unusable(name, false);
        if (what.empty()) continue;
        const fs::path aside = WithSuffix(Dated(file), suffix);
        fs::rename(name, aside);
        notices.Add(fmt::format("{} beside the players' file is {}; it is kept as {}, and every player is kept.",
                                name.filename().string(), what, aside.filename().string()),
                    fmt::format("{} is {}; it is moved to {}", name.string(), what, aside.string()));
    }
    if (const std::string what = Unusable(file, true); !what.empty()) {
        const fs::path aside = MoveAside(file, "damaged");
        notices.Add(
            fmt::format("The players' file is {}, so a fresh one is started; it is kept as {}.", what,
                        aside.filename().string()),
            fmt::format("{} is {}; it is moved to {}, and a fresh file started", file.string(), what, aside.string()));
    }
    // A store that is made where it is found could be cut short by a crash; so it is made whole beside, then moved.
    if (Taken(file) || Taken(WithSuffix(file, "-wal"))) return;
    const fs::path fresh = WithSuffix(file, ".new");
    PlayersTable::MakeEmptyFile(fresh);
    fs::rename(fresh, file);
    FlushFolderOf(file);
}

fs::path MoveAside(const fs::path& file, std::string_view why) {
    std::error_code error;
    fs::path aside = MoveAside(file, why, error);
    if (error) throw fs::filesystem_error("cannot move aside", file, aside, error);
    return aside;
}

fs::path MoveAside(const fs::path& file, std::string_view why, std::error_code& error) {
    fs::path aside = Dated(file, why);
    fs::rename(file, aside, error);
    if (!error) MoveItsLogs(file, aside, error);
    return aside;
}

void MoveItsLogs(const fs::path& file, const fs::path& aside) {
    std::error_code error;
    MoveItsLogs(file, aside, error);
    if (error) throw fs::filesystem_error("cannot move the logs aside", file, aside, error);
}

void FlushFolderOf(const fs::path& file) { Files::FlushFolder(file.parent_path().empty() ? "." : file.parent_path()); }

std::optional<Identity> IdentityOf(const fs::path& file) {
    struct stat status {};
    if (file.empty() || stat(file.c_str(), &status) != 0) return std::nullopt;
    return Identity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
}

}  // namespace palisk::store::FileNames
