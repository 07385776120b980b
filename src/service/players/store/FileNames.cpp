#include "service/players/store/FileNames.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "engine/assets/Files.h"
#include "engine/assets/FolderLock.h"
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
    const std::optional<std::string> header = ReadFile(file, kHeader, true);
    if (!header || header->size() < kHeader || !header->starts_with(std::string_view("SQLite format 3\0", 16))) {
        return size < kSmallestPage;
    }
    const unsigned pageSize =
        unsigned(static_cast<unsigned char>((*header)[16])) << 8 | static_cast<unsigned char>((*header)[17]);
    return size < (pageSize == 1 ? 65536u : std::max<std::uintmax_t>(pageSize, kSmallestPage));
}

/// What stands at one of the store's names where SQLite needs a file of its own, in words for the big screen ("a
/// folder"); empty for nothing, or for what may be used. `main` for the players' file, which may be a link to a file.
/// It only looks: a named pipe would hold whatever opens it.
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
        if (fs::is_fifo(target)) return "a link to a named pipe";
        if (!fs::is_regular_file(target)) return "a link to a device";
    } else if (fs::is_directory(own)) {
        return "a folder";
    } else if (fs::is_fifo(own)) {
        return "a named pipe";
    } else if (fs::is_socket(own)) {
        return "a socket";
    } else if (!fs::is_regular_file(own)) {
        return "a device";
    }
    if (!main) return {};
    const std::uintmax_t size = fs::file_size(name, error);
    return !error && TooShort(name, size)
               ? fmt::format("a file of {}, too short to hold any players", Counted(size, "byte"))
               : std::string();
}

bool Taken(const fs::path& name) { return fs::exists(fs::symlink_status(name)); }

std::atomic<std::uint64_t> flushes{0};

/// Where the folder of that descriptor stands now; empty where the system cannot say.
std::string FolderOf(std::string_view descriptor) {
    char target[4096];
    const std::string link = std::string(kThroughADescriptor) + std::string(descriptor);
    const ssize_t size = readlink(link.c_str(), target, sizeof target);
    return size > 0 && std::size_t(size) < sizeof target ? std::string(target, std::size_t(size)) : std::string();
}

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

Folder::Folder(fs::path named) : name(named.empty() ? fs::path(".") : std::move(named)) {
    descriptor = FolderLock::Descriptor(name);
    locked = descriptor >= 0;
    if (!locked) descriptor = open(name.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        throw fs::filesystem_error("cannot open", name, std::error_code(errno, std::generic_category()));
    }
    // Without the system's table of descriptors the folder can only be named by its name.
    throughDescriptor = access(fmt::format("{}{}", kThroughADescriptor, descriptor).c_str(), F_OK) == 0;
}

Folder::~Folder() { close(descriptor); }

fs::path Folder::In(const fs::path& file) const {
    return (throughDescriptor ? fs::path(fmt::format("{}{}", kThroughADescriptor, descriptor)) : name) / file;
}

fs::path Folder::Where() const {
    std::string where = FolderOf(std::to_string(descriptor));
    constexpr std::string_view kDeleted = " (deleted)";
    if (where.ends_with(kDeleted)) where.resize(where.size() - kDeleted.size());
    return where.empty() ? name : fs::path(where);
}

Folder::Standing Folder::Look() const {
    struct stat held {
    }, named{};
    if (fstat(descriptor, &held) != 0 || held.st_nlink == 0 ||
        FolderOf(std::to_string(descriptor)).ends_with(" (deleted)")) {
        return Standing::Gone;
    }
    const bool same = stat(name.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
    return same ? Standing::AtItsName : Standing::Moved;
}

void Folder::MakeAgain() {
    fs::create_directories(name);
    int made = -1;
    if (locked) {
        if (!FolderLock::Hold(name)) throw std::runtime_error("another game holds the folder there now");
        made = FolderLock::Descriptor(name);
    } else {
        made = open(name.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    }
    if (made < 0) throw fs::filesystem_error("cannot open", name, std::error_code(errno, std::generic_category()));
    // In place of the descriptor that is gone, so that every name through it leads to the new folder.
    const bool moved = dup3(made, descriptor, O_CLOEXEC) >= 0;
    const int why = errno;
    close(made);
    if (!moved) throw fs::filesystem_error("cannot hold", name, std::error_code(why, std::generic_category()));
}

fs::path Shown(const fs::path& file) {
    const std::string text = file.string();
    if (!text.starts_with(kThroughADescriptor)) return file;
    const std::size_t end = text.find('/', kThroughADescriptor.size());
    const std::string descriptor = text.substr(kThroughADescriptor.size(), end - kThroughADescriptor.size());
    std::string where = FolderOf(descriptor);
    constexpr std::string_view kDeleted = " (deleted)";
    if (where.ends_with(kDeleted)) where.resize(where.size() - kDeleted.size());
    if (where.empty()) return file;
    return end == std::string::npos ? fs::path(where) : fs::path(where) / text.substr(end + 1);
}

std::string FolderShown(const fs::path& file) {
    const fs::path folder = Shown(file).parent_path();
    return (folder.empty() ? fs::current_path() : folder).string();
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) { return file.string() + std::string(suffix); }

fs::path Dated(const fs::path& file, std::string_view why) {
    const std::string stamp = Files::Stamp();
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
    // Half made, as a crash left them: a repair's copy, whose damaged file is still at the name, or a fresh file that
    // was not whole yet.
    RemoveWithLogs(Mending(file));
    RemoveWithLogs(Fresh(file));
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const fs::path name = WithSuffix(file, suffix);
        const std::string what = Unusable(name, false);
        if (what.empty()) continue;
        const fs::path aside = WithSuffix(Dated(file), suffix);
        fs::rename(name, aside);
        notices.Add(fmt::format("{} beside the players' file is {}; it is kept as {} in {}, and every player is kept.",
                                name.filename().string(), what, aside.filename().string(), FolderShown(file)),
                    fmt::format("{} is {}; it is moved to {}", Shown(name).string(), what, Shown(aside).string()));
    }
    bool replaced = false;
    if (const std::string what = Unusable(file, true); !what.empty()) {
        // It keeps the name until the fresh file takes it; but a folder cannot be renamed over, and goes first.
        replaced = !fs::is_directory(fs::symlink_status(file));
        std::error_code error;
        const fs::path aside = replaced ? KeepAside(file, "damaged", error) : MoveAside(file, "damaged", error);
        if (error) throw fs::filesystem_error("cannot move aside", file, aside, error);
        notices.Add(fmt::format("The players' file is {}, so a fresh one is started; it is kept as {} in {}.", what,
                                aside.filename().string(), FolderShown(file)),
                    fmt::format("{} is {}; it is kept as {}, and a fresh file started", Shown(file).string(), what,
                                Shown(aside).string()));
    }
    // A store that is made where it is found could be cut short by a crash; so it is made whole beside, then moved.
    if (!replaced && (Taken(file) || Taken(WithSuffix(file, "-wal")))) return;
    try {
        PlayersTable::MakeEmptyFile(Fresh(file));
    } catch (...) {
        RemoveWithLogs(Fresh(file));
        throw;
    }
    fs::rename(Fresh(file), file);
    FlushFolderOf(file);
}

fs::path Fresh(const fs::path& file) { return WithSuffix(file, ".new"); }

fs::path Mending(const fs::path& file) { return WithSuffix(file, ".mending"); }

void RemoveWithLogs(const fs::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(WithSuffix(file, suffix), ignored);
}

std::optional<std::string> ReadFile(const fs::path& file, std::size_t most, bool viaLink) {
    struct stat before {};
    if ((viaLink ? stat(file.c_str(), &before) : lstat(file.c_str(), &before)) != 0 || !S_ISREG(before.st_mode)) {
        return std::nullopt;
    }
    // Should something else have taken the name since, it must not wait either.
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (viaLink ? 0 : O_NOFOLLOW));
    if (descriptor < 0) return std::nullopt;
    struct stat status {};
    std::optional<std::string> bytes;
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.emplace();
        char buffer[1 << 16];
        while (bytes->size() < most) {
            const ssize_t count = read(descriptor, buffer, std::min(sizeof buffer, most - bytes->size()));
            if (count <= 0) break;
            bytes->append(buffer, std::size_t(count));
        }
    }
    close(descriptor);
    return bytes;
}

fs::path KeepAside(const fs::path& file, std::string_view why, std::error_code& error) {
    fs::path aside = Dated(file, why);
    fs::create_hard_link(file, aside, error);
    if (std::error_code status; error && fs::is_regular_file(fs::symlink_status(file, status))) {
        error.clear();
        fs::copy_file(file, aside, error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(aside, ignored);
        error.clear();
        fs::rename(file, aside, error);
    }
    if (!error) MoveItsLogs(file, aside, error);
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

void FlushFolderOf(const fs::path& file) {
    ++flushes;
    Files::FlushFolder(file.parent_path().empty() ? "." : file.parent_path());
}

std::uint64_t FoldersFlushed() { return flushes; }

std::optional<Identity> IdentityOf(const fs::path& file) {
    struct stat status {};
    if (file.empty() || stat(file.c_str(), &status) != 0) return std::nullopt;
    return Identity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
}

std::optional<fs::path> NowNamed(const fs::path& folder, Identity identity, const fs::path& besides) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
        struct stat status {};
        if (entry.path().filename() != besides.filename() && lstat(entry.path().c_str(), &status) == 0 &&
            S_ISREG(status.st_mode) &&
            Identity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)} == identity) {
            return entry.path();
        }
    }
    return std::nullopt;
}

}  // namespace palisk::store::FileNames
