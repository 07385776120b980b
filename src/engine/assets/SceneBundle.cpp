/*
 * Unpacks a zip archive from memory into a map of paths and contents. FromZip opens it, checks and
 * copies each entry through Extract, and gives up on the whole bundle at the first bad one. The
 * archive is gone when it returns, so the bundle does not depend on the caller's bytes.
 */
#include "engine/assets/SceneBundle.h"

#include <zip.h>

#include <optional>

namespace palisk {
namespace {

constexpr zip_uint64_t kMaxEntryBytes = 512u << 20;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Archive Open(std::string_view bytes) {
    // The 0 leaves the bytes with the caller: they are not copied and must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    // An opened archive owns its source; after a failed opening it is still ours to free.
    if (!archive) zip_source_free(source);
    return archive;
}

std::optional<std::string> Extract(zip_t* archive, const zip_stat_t& entry) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    // Checked before the allocation, since the size is only what the archive claims.
    if (!file || entry.size > kMaxEntryBytes) return std::nullopt;
    std::string content(entry.size, '\0');
    // The checksum is only compared when a read meets the end of the entry.
    char beyond = 0;
    // For an entry of 5 bytes the first read must give 5 and the second 0; a wrong checksum makes
    // a read give -1.
    const bool whole = zip_fread(file.get(), content.data(), content.size()) == std::ssize(content) &&
                       zip_fread(file.get(), &beyond, 1) == 0;
    return whole ? std::optional(std::move(content)) : std::nullopt;
}

}  // namespace

std::shared_ptr<SceneBundle> SceneBundle::FromZip(std::string name, std::string_view bytes) {
    const Archive archive = bytes.empty() ? Archive(nullptr, zip_discard) : Open(bytes);
    if (!archive) return nullptr;
    auto bundle = std::make_shared<SceneBundle>();
    bundle->name = std::move(name);
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), i, 0, &entry) != 0) return nullptr;
        auto content = Extract(archive.get(), entry);
        if (!content) return nullptr;
        bundle->entries[entry.name] = std::move(*content);
    }
    return bundle;
}

std::vector<std::string> SceneBundle::ScenePaths() const {
    std::vector<std::string> paths;
    for (const auto& [path, content] : entries) {
        if (path.ends_with(".json")) paths.push_back(path);
    }
    return paths;
}

}  // namespace palisk
