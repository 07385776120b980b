#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <thread>

#include "engine/assets/FolderLock.h"
#include "engine/core/Text.h"
#include "faults/RealGame.h"
#include "harness/ChildProcess.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

fs::path DataFolder() { return ScratchFolder() / "data"; }
fs::path TitleFolder() { return DataFolder() / "sniper"; }
fs::path LockFile() { return TitleFolder() / "game.lock"; }
std::string Refusal() { return "Palisk Air is already running with the data folder " + TitleFolder().string(); }

/// Holds the sniper title's folder as a running game does, says so, and waits to be killed.
[[noreturn]] void HoldTheFolder(int reports) {
    const char held = FolderLock::Hold(TitleFolder()) ? 'y' : 'n';
    if (write(reports, &held, 1) != 1) _exit(1);
    for (;;) pause();
}
[[maybe_unused]] const bool defined = DefineChild("HoldTheFolder", HoldTheFolder);

/// The real game without phones on DataFolder(), for one frame, or for long enough to be killed.
constexpr GameStart kOneFrame{.frames = 1, .phones = false};
constexpr GameStart kUntilKilled{.phones = false};

/// Waits until it holds the folder, which it does before it writes its log there; false when it ended first.
bool HoldsTheFolder(RealGame& game) {
    for (const auto giveUp = std::chrono::steady_clock::now() + kStartPatience;
         std::chrono::steady_clock::now() < giveUp; std::this_thread::sleep_for(5ms)) {
        if (fs::exists(TitleFolder() / "game.log")) return true;
        if (!game.IsRunning()) return false;
    }
    return false;
}

TEST(OneGameAFolder, ASecondGameOnTheSameFolderIsRefusedAtOnceAndAKilledOneHoldsNothing) {
    {
        ChildProcess holder("HoldTheFolder");
        char held = 0;
        ASSERT_EQ(read(holder.Reports(), &held, 1), 1);
        ASSERT_EQ(held, 'y');
        RealGame second(DataFolder(), kOneFrame);
        EXPECT_NE(second.End(kStartPatience, false), 0);
        EXPECT_TRUE(Contains(second.Said(), Refusal())) << second.Said();
        EXPECT_FALSE(fs::exists(TitleFolder() / "game.log")) << "the refused game wrote its log";
        holder.Kill();
    }
    RealGame after(DataFolder(), kOneFrame);
    EXPECT_EQ(after.End(kStartPatience, false), 0) << after.Said();
    EXPECT_FALSE(Contains(after.Said(), Refusal()));
}

/// Marks a file so that not even root may write it, where this user may: ours are read-only by their mode alone.
/// The mark is taken off again as it goes, for the scratch folder to be removed.
class Unwritable {
public:
    explicit Unwritable(const fs::path& file) : path(file) {
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (geteuid() == 0) marked = SetFlags(FS_IMMUTABLE_FL);
    }
    ~Unwritable() {
        if (marked) SetFlags(0);
    }
    /// Whether a write to it would fail for this user.
    bool Holds() const { return geteuid() != 0 || marked; }

private:
    bool SetFlags(int flags) const {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const bool set = file >= 0 && ioctl(file, FS_IOC_SETFLAGS, &flags) == 0;
        if (file >= 0) close(file);
        return set;
    }

    fs::path path;
    bool marked = false;
};

struct Stray {
    const char* name;
    /// Puts it at `game.lock` before the first game starts; the reason when this user cannot, which skips the case.
    std::function<std::string(std::optional<Unwritable>& mark)> put;
    /// Befalls `game.lock` while the first game runs.
    std::function<void()> whileRunning = [] {};
};

void PrintTo(const Stray& stray, std::ostream* out) { *out << stray.name; }

const Stray kStrays[] = {
    {"a folder",
     [](auto&) {
         fs::create_directory(LockFile());
         return "";
     }},
    {"a read-only file",
     [](std::optional<Unwritable>& mark) {
         std::ofstream(LockFile()) << "read-only\n";
         return mark.emplace(LockFile()).Holds() ? "" : "this file system cannot keep root from writing a file";
     }},
    {"a link to a folder that is not there",
     [](auto&) {
         fs::create_symlink("missing/game.lock", LockFile());
         return "";
     }},
    {"a link to itself",
     [](auto&) {
         fs::create_symlink("game.lock", LockFile());
         return "";
     }},
    // A user cannot give a file away, so another user's file stands there through a link: the list of users, root's.
    {"another user's file",
     [](auto&) {
         if (geteuid() == 0) return "root may write any user's file";
         fs::create_symlink("/etc/passwd", LockFile());
         return "";
     }},
    {"the file, deleted while the first game runs", [](auto&) { return ""; }, [] { fs::remove(LockFile()); }},
};

class OneGameAFolderWhateverStandsAtTheLock : public testing::TestWithParam<Stray> {};

TEST_P(OneGameAFolderWhateverStandsAtTheLock, ASecondGameIsRefusedAndTheNextOneAfterAKillStarts) {
    const Stray& stray = GetParam();
    fs::create_directories(TitleFolder());
    std::optional<Unwritable> mark;
    if (const std::string cannot = stray.put(mark); !cannot.empty()) GTEST_SKIP() << cannot;
    const fs::file_type standing = fs::symlink_status(LockFile()).type();

    RealGame first(DataFolder(), kUntilKilled);
    ASSERT_TRUE(HoldsTheFolder(first)) << first.Said();
    stray.whileRunning();
    RealGame second(DataFolder(), kOneFrame);
    EXPECT_EQ(second.End(kStartPatience, false), 1) << second.Said();
    EXPECT_TRUE(Contains(second.Said(), Refusal())) << second.Said();
    EXPECT_FALSE(fs::exists(TitleFolder() / "previous-game.log")) << "the refused game moved the first one's log";

    first.Kill();
    RealGame after(DataFolder(), kOneFrame);
    EXPECT_EQ(after.End(kStartPatience, false), 0) << after.Said();
    EXPECT_FALSE(Contains(after.Said(), Refusal()));
    EXPECT_EQ(fs::symlink_status(LockFile()).type(), standing) << "what stood at game.lock was not left alone";
}

INSTANTIATE_TEST_SUITE_P(OneGameAFolder, OneGameAFolderWhateverStandsAtTheLock, testing::ValuesIn(kStrays),
                         [](const testing::TestParamInfo<Stray>& info) {
                             // "a read-only file" is AReadOnlyFile
                             std::string name;
                             bool wordStarts = true;
                             for (const char c : std::string_view(info.param.name)) {
                                 const bool letter = std::isalnum(static_cast<unsigned char>(c));
                                 if (letter) name += wordStarts ? char(std::toupper(c)) : c;
                                 wordStarts = !letter && c != '\'';
                             }
                             return name;
                         });

}  // namespace
}  // namespace palisk::test
