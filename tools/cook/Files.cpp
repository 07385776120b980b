/*
 * Reads, writes, lists and hashes files for the cooker. Reading answers with nothing on failure,
 * while writing throws.
 */
#include "cook/Files.h"

#include <fmt/format.h>
#include <openssl/sha.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>

namespace palisk::cook {

namespace fs = std::filesystem;

std::optional<std::string> ReadBytes(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return std::nullopt;
    std::string bytes(size, '\0');
    // Fails too if the file has shrunk since its size was taken, so no text padded with zeros is
    // returned.
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), std::streamsize(size))) return std::nullopt;
    return bytes;
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    // The thread's id keeps two cookers writing the same file apart, and lying in the same folder
    // keeps the rename within one file system.
    const fs::path partial = fmt::format("{}.{}.partial", path.string(), gettid());
    std::ofstream file(partial, std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    file.close();
    // Checked after close, because the last buffered bytes may fail only there.
    if (!file) throw std::runtime_error("cannot write " + path.string());
    fs::rename(partial, path);
}

std::vector<std::string> ListFiles(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : fs::directory_iterator(folder, missing)) {
        if (entry.is_regular_file()) names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

std::string HashBytes(std::string_view bytes) {
    constexpr int kKeptBytes = 16;
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return fmt::format("{:02x}", fmt::join(digest.begin(), digest.begin() + kKeptBytes, ""));
}

std::string Fingerprint(const fs::path& path) {
    // Names only, so an edit inside the folder's files does not change it. No name can contain the
    // slash that joins them.
    if (fs::is_directory(path)) return HashBytes(fmt::format("{}", fmt::join(ListFiles(path), "/")));
    const auto bytes = ReadBytes(path);
    return bytes ? HashBytes(*bytes) : "";
}

}  // namespace palisk::cook
