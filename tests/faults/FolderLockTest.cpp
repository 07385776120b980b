#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Text.h"
#include "faults/PlayersOnDisk.h"
#include "faults/RealGame.h"

namespace palisk::test {
namespace {

namespace fs = std::filesystem;

TEST(FolderLock, AGameThatCannotTakeItsFoldersLockDoesNotStart) {
    // A folder that may be written but not read cannot be opened to be locked; nobody but root is kept out so.
    if (geteuid() == 0) GTEST_SKIP() << "root may open any folder";
    fs::remove_all(DataFolder());
    fs::create_directories(TitleFolder());
    fs::permissions(TitleFolder(), fs::perms::owner_write | fs::perms::owner_exec);
    RealGame game(DataFolder(), {.frames = 60, .phones = false});
    const std::optional<int> status = game.End(kStartPatience, false);
    fs::permissions(TitleFolder(), fs::perms::owner_all);
    EXPECT_EQ(status, 1) << game.Said();
    EXPECT_TRUE(Contains(game.Said(), "cannot lock its data folder")) << game.Said();
    EXPECT_FALSE(fs::exists(TitleFolder() / "game.log")) << "it ran unlocked";
}

}  // namespace
}  // namespace palisk::test
