#include "engine/assets/Files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace palisk::Files {
namespace {

namespace fs = std::filesystem;

Path titleData;

bool WriteAndFlush(const Path& path, std::string_view bytes) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return false;
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) break;
        if (written > 0) bytes.remove_prefix(written);
    }
    const bool whole = bytes.empty() && fsync(file) == 0;
    return close(file) == 0 && whole;
}

/// A free name beside `path` that says when it was put aside.
Path Aside(const Path& path) {
    const std::string stamp = Stamp();
    for (int again = 1;; ++again) {
        Path aside = path;
        aside += fmt::format(".copy-{}{}", stamp, again > 1 ? fmt::format("-{}", again) : "");
        std::error_code error;
        if (!fs::exists(fs::symlink_status(aside, error))) return aside;
    }
}

/// The user's home: $HOME, or where that is unset or empty, as for a program started without it, the password
/// database's; empty for a user without one.
Path Home() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    constexpr std::size_t kMostBytes = 1 << 20;  // for the entry's texts, where the system names no size
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> texts(suggested > 0 ? std::size_t(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (getpwuid_r(getuid(), &entry, texts.data(), texts.size(), &found) == ERANGE && texts.size() < kMostBytes) {
        texts.resize(texts.size() * 2);
    }
    return found && found->pw_dir && *found->pw_dir ? Path(found->pw_dir) : Path();
}

}  // namespace

std::string Stamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

void FlushFolder(const Path& folder) {
    const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) return;
    fsync(file);
    close(file);
}

std::optional<std::string> Read(const Path& path) {
    std::error_code error;
    std::ifstream file(path, std::ios::binary);
    if (!file || fs::is_directory(path, error)) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

bool WriteSafely(const Path& path, std::string_view bytes) {
    std::error_code error;
    const Path folder = fs::absolute(path, error).parent_path();
    const Path temporary = path.string() + ".tmp";
    fs::create_directories(folder, error);
    if (!WriteAndFlush(temporary, bytes) || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    FlushFolder(folder);
    return true;
}

bool UseDataFolder(const Path& titleFolder, const Path& bundles) {
    std::error_code error;
    titleData = fs::absolute(titleFolder, error);
    fs::create_directories(ApplicationData(), error);
    const Path link = ApplicationData() / "AssetBundles";
    // A copy of the data folder that followed its links (cp -rL) has the bundles of its day in a real folder here;
    // this build's are the ones to load. What stands there goes aside, not away, as a person may keep something in it.
    if (const fs::file_status status = fs::symlink_status(link, error); fs::exists(status) && !fs::is_symlink(status)) {
        const Path aside = Aside(link);
        fs::rename(link, aside, error);
        if (error) return false;
        Log::Warning(fmt::format("{} was not a link to the game's bundles; it is kept as {}, and the link made",
                                 link.string(), aside.filename().string()));
    }
    fs::remove(link, error);
    fs::create_directory_symlink(bundles, link, error);
    return !error;
}

bool UseTitle(std::string_view title, const Path& dataFolder) {
    Resources::MountTitle(title);
    return UseDataFolder(dataFolder / title, Resources::CookedFolder() / title / "AssetBundles");
}

Path UsualDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return Path(data) / "palisk-air";
    const Path home = Home();
    return home.empty() ? Path() : home / ".local/share/palisk-air";
}

bool HasDataFolder() { return !titleData.empty(); }
Path ApplicationData() { return PersistentData() / "Data"; }
Path StreamingAssets() { return ApplicationData(); }

Path PersistentData() {
    if (!HasDataFolder()) throw std::logic_error("no data folder has been chosen");
    return titleData;
}

}  // namespace palisk::Files
