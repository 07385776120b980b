#include "engine/assets/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"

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

}  // namespace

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
    fs::remove(link, error);
    fs::create_directory_symlink(bundles, link, error);
    return !error;
}

bool UseTitle(std::string_view title, const Path& dataFolder) {
    Resources::MountTitle(title);
    return UseDataFolder(dataFolder / title, Resources::CookedFolder() / title / "AssetBundles");
}

Path UsualDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    return (data && *data ? Path(data) : Path(home ? home : ".") / ".local/share") / "palisk-air";
}

bool HasDataFolder() { return !titleData.empty(); }
Path ApplicationData() { return PersistentData() / "Data"; }
Path StreamingAssets() { return ApplicationData(); }

Path PersistentData() {
    if (!HasDataFolder()) throw std::logic_error("no data folder has been chosen");
    return titleData;
}

}  // namespace palisk::Files
