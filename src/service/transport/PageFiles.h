#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace palisk {

/// Everything the web server may hand out, read into memory beforehand: no request ever names a path on the disk.
class PageFiles {
public:
    struct File {
        std::string_view contentType;
        std::string bytes;
        std::size_t number = 0;  // one of its own, counted from 0 in the order added
    };

    /// False, and nothing is added, for a file that cannot be read or is not of a kind that a page is made of.
    bool AddFile(std::string url, const std::filesystem::path& file);
    /// Adds all below the folder, if there is one. `url` ends in a slash.
    void AddFolder(std::string_view url, const std::filesystem::path& folder);

    /// Null for anything that was not added. "/" and "/" + a room code give "/index.html".
    const File* Find(std::string_view target) const;

private:
    std::map<std::string, File, std::less<>> files;
};

}  // namespace palisk
