/*
 * Loads page files into a map by URL and answers request targets from that map alone.
 */
#include "service/transport/PageFiles.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/Files.h"
#include "service/players/Secrets.h"

namespace palisk {
namespace {

const std::map<std::string, std::string_view> kContentTypes = {
    {".html", "text/html; charset=utf-8"},
    {".css", "text/css"},
    {".js", "text/javascript"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".otf", "font/otf"},
    {".ttf", "font/ttf"},
};

bool IsRoomPath(std::string_view path) {
    // The length is tested first, so path[0] is never read from an empty path.
    return path.size() == Secrets::kRoomCodeLength + 1 && path[0] == '/' &&
           std::ranges::all_of(path.substr(1), [](unsigned char c) { return std::isalpha(c); });
}

}  // namespace

bool PageFiles::AddFile(std::string url, const std::filesystem::path& file) {
    const auto type = kContentTypes.find(file.extension());
    auto bytes = type != kContentTypes.end() ? Files::Read(file) : std::nullopt;
    if (!bytes) return false;
    const auto found = files.find(url);
    // A URL added again keeps its number, so numbers run from 0 to size - 1 without gaps and can
    // serve as indexes.
    const std::size_t number = found != files.end() ? found->second.number : files.size();
    files[std::move(url)] = {type->second, std::move(*bytes), number};
    return true;
}

void PageFiles::AddFolder(std::string_view url, const std::filesystem::path& folder) {
    std::error_code missing;
    // With the error code, a missing folder gives an empty range instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missing)) {
        // With url "/fonts/", the file "a/b.otf" below the folder becomes "/fonts/a/b.otf".
        AddFile(std::string(url) + entry.path().lexically_relative(folder).generic_string(), entry.path());
    }
}

const PageFiles::File* PageFiles::Find(std::string_view target) const {
    // The query is cut off first, so "/?x=1" is looked up as "/" and gives the index page.
    const std::string_view path = target.substr(0, target.find('?'));
    const auto found = files.find(path == "/" || IsRoomPath(path) ? "/index.html" : path);
    return found != files.end() ? &found->second : nullptr;
}

}  // namespace palisk
