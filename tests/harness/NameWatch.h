// Whether a name in a folder was ever without something standing at it, told by the system's notices of the folder's
// changes, in the order that they happened: no poll can miss a gap, however short.
//
//     NameWatch watch(folder, "Players.sqlite");
//     ... the case replaces the file ...
//     EXPECT_FALSE(watch.EverEmpty());
#pragma once

#include <filesystem>
#include <string>

namespace palisk::test {

class NameWatch {
public:
    /// Watches from now on. The name is taken to have something at it now.
    NameWatch(const std::filesystem::path& folder, std::string name);
    ~NameWatch();
    NameWatch(const NameWatch&) = delete;
    NameWatch& operator=(const NameWatch&) = delete;

    /// Whether it was empty at any moment since, as far as the changes so far tell.
    bool EverEmpty();
    /// Whether something stands at it after the latest change.
    bool Taken();

private:
    void ReadChanges();

    std::string name;
    int watch = -1;
    bool there = true, everEmpty = false;
};

}  // namespace palisk::test
