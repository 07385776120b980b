#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Text.h"
#include "faults/PlayersOnDisk.h"
#include "faults/RealGame.h"
#include "harness/Harness.h"
#include "phones/SteadyPhone.h"
#include "service/players/PlayerStore.h"

namespace palisk::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kPlayers = 3;
constexpr std::chrono::seconds kJoinPatience{30};
/// Longer than the game takes to notice, and as long as the crash came after in the case that it must survive.
constexpr std::chrono::seconds kNoticePatience{10};
constexpr std::chrono::seconds kQuitPatience{30};

enum class Change { Delete, Replace, RenameAway, RenameAwayAndBack };
enum class End { Quit, Crash };

/// Seats a new phone under that nickname, which is a write: false when the game does not seat it.
bool Register(const RealGame& game, std::string_view nickname, std::vector<std::unique_ptr<WireClient>>& phones) {
    phones.push_back(ArriveWithin(game.Port(), 1, {{"code", game.RoomCode()}}, nickname, kJoinPatience));
    return phones.back() != nullptr;
}

TEST(PlayersFileWhileTheGameRuns, AFileDeletedReplacedOrMovedWithNothingWrittenAfterLosesNobody) {
    const fs::path away = TitleFolder() / "Players.away.sqlite";
    const fs::path theirs = ScratchFolder() / "kart" / "Players.sqlite";
    const struct {
        const char* what;
        Change change;
        End end;
        std::string told;  // on the big screen, or in the log as the game closes
    } cases[] = {
        {"deleted, then a quit", Change::Delete, End::Quit, "The players' file was deleted while the game ran"},
        {"deleted, then a crash", Change::Delete, End::Crash, "The players' file was deleted while the game ran"},
        {"replaced by another game's, then a quit", Change::Replace, End::Quit,
         "The players' file was replaced while the game ran"},
        {"replaced by another game's, then a crash", Change::Replace, End::Crash,
         "The players' file was replaced while the game ran"},
        {"renamed, then a crash", Change::RenameAway, End::Crash,
         "The players' file was renamed to " + away.filename().string() + " while the game ran"},
        {"renamed away, a player registers, renamed back, then a quit", Change::RenameAwayAndBack, End::Quit,
         "The players' file was replaced while the game ran"},
    };
    for (const auto& [what, change, end, told] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(DataFolder());
        fs::remove_all(theirs.parent_path());
        MakePlayers(kPlayers);
        {
            fs::create_directories(theirs.parent_path());
            PlayerStore other(theirs);
            for (const char* name : {"Kim", "Lou"}) other.Add(name, name);
        }
        std::set<std::string> everyone = Stored();

        RealGame game(DataFolder());
        ASSERT_TRUE(game.WaitToSay("To join", kStartPatience)) << game.Said();
        std::vector<std::unique_ptr<WireClient>> phones;
        ASSERT_TRUE(Register(game, "Ann", phones)) << game.Said();
        everyone.insert("Ann");

        const Clock::time_point changed = Clock::now();
        switch (change) {
            case Change::Delete: fs::remove(PlayersFile()); break;
            case Change::Replace: fs::rename(theirs, PlayersFile()); break;
            case Change::RenameAway: fs::rename(PlayersFile(), away); break;
            case Change::RenameAwayAndBack:
                fs::rename(PlayersFile(), away);
                ASSERT_TRUE(Register(game, "Bob", phones)) << game.Said();
                everyone.insert("Bob");
                fs::rename(away, PlayersFile());
                break;
        }
        if (end == End::Crash) {
            const bool noticed = game.WaitToSay(told, kNoticePatience);
            const double seconds = std::chrono::duration<double>(Clock::now() - changed).count();
            if (noticed) fmt::print("{}: noticed after {:.2f} s\n", what, seconds);
            EXPECT_TRUE(noticed) << "not told within " << kNoticePatience.count() << " s: " << game.Said();
            game.Kill();
        } else {
            EXPECT_EQ(game.End(kQuitPatience), 0) << game.Said();
            EXPECT_TRUE(Contains(game.Said(), told) || Contains(GameLog(DataFolder()), told)) << game.Said();
        }
        EXPECT_EQ(Stored(), everyone);
        if (change == Change::Replace) {
            const std::vector<fs::path> aside = NamesStarting("Players.replaced-");
            EXPECT_EQ(aside.size(), 1u) << "the other game's file is kept beside it";
            if (aside.size() == 1) {
                EXPECT_EQ(Stored(aside[0]), (std::set<std::string>{"Kim", "Lou"}));
            }
        }
        if (change == Change::RenameAway) {
            EXPECT_TRUE(fs::exists(away)) << "the renamed file stays where it was put";
        }
    }
}

}  // namespace
}  // namespace palisk::test
