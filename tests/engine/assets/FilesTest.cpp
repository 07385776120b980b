/*
 * Checks on the real file system how the data folder is prepared and where it lies by default. One
 * test puts a folder or a file where the bundles' link belongs and starts twice; the other changes
 * environment variables and compares the folder chosen. The variables belong to the whole process,
 * so a guard object puts them back after each case.
 */
#include "engine/assets/Files.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "harness/Harness.h"

namespace palisk::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Beside(const fs::path& folder, std::string_view start) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(start)) found.push_back(entry.path());
    }
    return found;
}

TEST(DataFolder, WhatStandsAtTheBundlesLinkIsKeptAsideAndTheGamesBundlesAreLinked) {
    const fs::path bundles = ScratchFolder() / "cooked";
    fs::create_directories(bundles);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(bundles / "menu") << "this build's";
    const struct {
        const char* what;
        bool folder;  // else a file
    } cases[] = {{"a folder, as a copy that followed the link has", true}, {"a file", false}};
    for (const auto& [what, folder] : cases) {
        SCOPED_TRACE(what);
        const fs::path title = ScratchFolder() / (folder ? "copied" : "filed");
        const fs::path link = title / "Data" / "AssetBundles";
        // Creates Data but leaves the link's own name free, for the case to put a folder or a file
        // there.
        fs::create_directories(link.parent_path());
        if (folder) {
            fs::create_directory(link);
            std::ofstream(link / "menu") << "an older build's";
            std::ofstream(link / "notes.txt") << "mine";
        } else {
            std::ofstream(link) << "mine";
        }

        // The first start moves the old entry aside and makes the link. The second finds the link
        // in place and must not set anything aside again, so the count stays at one.
        for (int start = 0; start < 2; ++start) {
            ASSERT_TRUE(Files::UseDataFolder(title, bundles)) << "start " << start;
            ASSERT_TRUE(fs::is_symlink(link));
            EXPECT_EQ(fs::read_symlink(link), bundles);
            EXPECT_EQ(Files::Read(link / "menu"), "this build's");
            const std::vector<fs::path> aside = Beside(link.parent_path(), "AssetBundles.copy-");
            ASSERT_EQ(aside.size(), 1u) << "kept once, at the first start";
            // A folder is kept with its contents, so the text is in its notes.txt; a file is
            // itself the entry that was kept.
            EXPECT_EQ(Files::Read(folder ? aside[0] / "notes.txt" : aside[0]), "mine");
        }
    }
}

/// Sets an environment variable, or unsets it for null, until it goes.
class Setting {
public:
    Setting(const char* name, const char* value) : name(name) {
        // Copied into a string at once, because setenv may invalidate the pointer from getenv. The
        // optional stays empty for a variable that was unset, which differs from one set to an
        // empty text.
        if (const char* before = std::getenv(name)) was = before;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~Setting() { was ? setenv(name, was->c_str(), 1) : unsetenv(name); }

private:
    // Not copied, so the text must outlive the object; string literals do.
    const char* name;
    std::optional<std::string> was;
};

TEST(DataFolder, TheUsualOneIsInTheUsersHomeWhereverHOMEIsUnsetOrEmpty) {
    const passwd* entry = getpwuid(getuid());
    ASSERT_TRUE(entry && entry->pw_dir);
    // Copies the folder out of the entry, since later password lookups may overwrite what getpwuid
    // returned.
    const fs::path fromTheSystem = fs::path(entry->pw_dir) / ".local/share/palisk-air";
    // XDG_DATA_HOME wins when it has a value, then HOME with .local/share, then the home in the
    // user database. An empty value counts as unset.
    const struct {
        const char* data;  // XDG_DATA_HOME
        const char* home;
        fs::path folder;
    } cases[] = {
        {"/srv/data", "/home/ann", "/srv/data/palisk-air"},
        {nullptr, "/home/ann", "/home/ann/.local/share/palisk-air"},
        {"", "/home/ann", "/home/ann/.local/share/palisk-air"},
        {nullptr, nullptr, fromTheSystem},
        {nullptr, "", fromTheSystem},
        {"", "", fromTheSystem},
    };
    for (const auto& [data, home, folder] : cases) {
        SCOPED_TRACE(fmt::format("XDG_DATA_HOME {}, HOME {}", data ? data : "unset", home ? home : "unset"));
        const Setting dataSetting("XDG_DATA_HOME", data), homeSetting("HOME", home);
        EXPECT_EQ(Files::UsualDataFolder(), folder);
    }
}

}  // namespace
}  // namespace palisk::test
