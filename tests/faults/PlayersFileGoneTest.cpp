/*
 * Runs the real game as a process while its players' file, or the folder around it, is deleted,
 * replaced, renamed or moved, and checks that nobody is lost. Each test fills the folder, reads
 * the expected names from disk, starts the game, seats Ann, and only then disturbs the file. A
 * name joins the expected set once its phone is seated. The game is then made to quit or is
 * killed, and the names on disk are compared with the set as a whole, so a stranger fails the test
 * as much as a missing player.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Text.h"
#include "faults/PlayersOnDisk.h"
#include "faults/RealGame.h"
#include "harness/Harness.h"
#include "harness/NameWatch.h"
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

// RenameAway leaves the file under its other name to the end; RenameAwayAndBack seats Bob in
// between, while the original is away.
enum class Change { Delete, Replace, RenameAway, RenameAwayAndBack };
// A quit lets the game do its closing work and must give exit code 0; a crash is a kill, after
// which only what was already on disk counts.
enum class End { Quit, Crash };

/// Seats a new phone under that nickname, which is a write: false when the game does not seat it.
bool Register(const RealGame& game, std::string_view nickname, std::vector<std::unique_ptr<WireClient>>& phones) {
    // The client stays in the vector, so its connection lasts as long as the caller keeps the
    // vector. A failed arrival leaves a null there, which is what the result is read from.
    phones.push_back(ArriveWithin(game.Port(), 1, {{"code", game.RoomCode()}}, nickname, kJoinPatience));
    return phones.back() != nullptr;
}

/// The real game on DataFolder(), with the players that its file holds, and Ann registered over a real socket.
struct GameWithAnn {
    /// Whether it started and seated her.
    bool Ready() { return game.WaitToSay("To join", kStartPatience) && Register(game, "Ann", phones); }

    // Starts the game at once, so the data folder must be filled before this struct is made. Being
    // declared before the phones, it is destroyed after them.
    RealGame game{DataFolder()};
    std::vector<std::unique_ptr<WireClient>> phones;
};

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
        // Replace moves the other game's file out of this folder, and the other cases leave it
        // there, so it is cleared for each case to begin with just Kim and Lou.
        fs::remove_all(theirs.parent_path());
        MakePlayers(kPlayers);
        {
            // The inner scope closes the other game's store before its file can be renamed over
            // the players' file.
            fs::create_directories(theirs.parent_path());
            PlayerStore other(theirs);
            for (const char* name : {"Kim", "Lou"}) other.Add(name, name);
        }
        // Taken from disk before the game starts: P0 to P2 here. With Ann that makes four names,
        // and five in the case that also seats Bob.
        std::set<std::string> everyone = Stored();

        GameWithAnn started;
        ASSERT_TRUE(started.Ready()) << started.game.Said();
        RealGame& game = started.game;
        std::vector<std::unique_ptr<WireClient>>& phones = started.phones;
        everyone.insert("Ann");

        const Clock::time_point changed = Clock::now();
        switch (change) {
            case Change::Delete: fs::remove(PlayersFile()); break;
            case Change::Replace: fs::rename(theirs, PlayersFile()); break;
            case Change::RenameAway: fs::rename(PlayersFile(), away); break;
            // Bob registers while the original file is under the other name, and the rename back
            // then takes the place of whatever stands at the name by that time. Bob must still be
            // stored at the end, along with those who were in the file before.
            case Change::RenameAwayAndBack:
                fs::rename(PlayersFile(), away);
                ASSERT_TRUE(Register(game, "Bob", phones)) << game.Said();
                everyone.insert("Bob");
                fs::rename(away, PlayersFile());
                break;
        }
        if (end == End::Crash) {
            // The kill waits for the message, because a killed game can rescue nothing afterwards.
            // If the message never comes, the game is killed all the same once the patience is
            // over, and the names are still compared.
            const bool noticed = game.WaitToSay(told, kNoticePatience);
            const double seconds = std::chrono::duration<double>(Clock::now() - changed).count();
            if (noticed) fmt::print("{}: noticed after {:.2f} s\n", what, seconds);
            EXPECT_TRUE(noticed) << "not told within " << kNoticePatience.count() << " s: " << game.Said();
            game.Kill();
        } else {
            // Nothing is waited for before this quit, so the game may notice the change only while
            // closing; hence the log is searched as well as the output.
            EXPECT_EQ(game.End(kQuitPatience), 0) << game.Said();
            EXPECT_TRUE(Contains(game.Said(), told) || Contains(GameLog(DataFolder()), told)) << game.Said();
        }
        // After a replacement this also proves that Kim and Lou were not taken in among the game's
        // own players.
        EXPECT_EQ(Stored(), everyone);
        if (change == Change::Replace) {
            const std::vector<fs::path> aside = NamesStarting("Players.replaced-");
            EXPECT_EQ(aside.size(), 1u) << "the other game's file is kept beside it";
            // The count above is only an expectation and the test goes on when it fails, so this
            // guards the index.
            if (aside.size() == 1) {
                EXPECT_EQ(Stored(aside[0]), (std::set<std::string>{"Kim", "Lou"}));
            }
        }
        if (change == Change::RenameAway) {
            EXPECT_TRUE(fs::exists(away)) << "the renamed file stays where it was put";
        }
    }
}

/// Players that were there before the game started, as a host who has played a while has.
constexpr int kMany = 40;

/// Whatever a game set aside beside the players' file in that folder: a file moved out of its way, or kept as damaged.
std::vector<fs::path> SetAside(const fs::path& folder) {
    std::vector<fs::path> aside = NamesStarting("Players.replaced-", folder);
    for (const fs::path& damaged : NamesStarting("Players.damaged-", folder)) aside.push_back(damaged);
    return aside;
}

TEST(PlayersFolderWhileTheGameRuns, ATitleFolderGoneIsMadeAgainAndLockedWithEveryoneInIt) {
    for (const End end : {End::Quit, End::Crash}) {
        SCOPED_TRACE(end == End::Quit ? "then a quit" : "then a crash 5 s after");
        fs::remove_all(DataFolder());
        MakePlayers(kMany);
        std::set<std::string> everyone = Stored();
        GameWithAnn started;
        ASSERT_TRUE(started.Ready()) << started.game.Said();
        RealGame& game = started.game;
        std::vector<std::unique_ptr<WireClient>>& phones = started.phones;
        everyone.insert("Ann");

        const Clock::time_point gone = Clock::now();
        // As `rm -rf` again would: the game may make a file in it while it goes.
        for (int tries = 0; tries < 10; ++tries) {
            // With an error code, a folder that cannot be emptied because a new file appeared in
            // it gives an error to retry on, not an exception. The first removal without an error
            // ends the loop.
            std::error_code error;
            fs::remove_all(TitleFolder(), error);
            if (!error) break;
        }
        EXPECT_TRUE(game.WaitToSay(
            fmt::format("The players' folder {} was gone while the game ran", TitleFolder().string()), kNoticePatience))
            << game.Said();
        // Comes after the message, so this write must reach the folder that was made again; the
        // final set is the 40 players, Ann and Bob.
        ASSERT_TRUE(Register(game, "Bob", phones)) << game.Said();
        everyone.insert("Bob");
        if (end == End::Quit) {
            // Must run while the first game is alive, as its lock is what should turn this one
            // away. One frame is enough, so that a game wrongly let in would still end by itself.
            RealGame second(DataFolder(), {.frames = 1, .phones = false});
            EXPECT_NE(second.End(kStartPatience, false), 0) << "the folder made again is not locked: " << second.Said();
            EXPECT_EQ(game.End(kQuitPatience), 0) << game.Said();
        } else {
            // Counted from the removal, not from the message: if noticing and seating Bob took 2
            // s, this sleeps 3 s, and if they took longer than 5 s it returns at once.
            std::this_thread::sleep_until(gone + std::chrono::seconds(5));
            game.Kill();
        }
        EXPECT_EQ(Stored(), everyone) << game.Said();
    }
}

TEST(PlayersFolderWhileTheGameRuns, AMovedFolderIsFollowedAndNamedAndASecondGameAtItsNameKeepsItsOwn) {
    // Moving the data folder carries the title's folder along inside it, so in the second case the
    // players are one level below the moved folder.
    const struct {
        const char* what;
        fs::path from, to;  // what is moved
        fs::path players;   // where the first game's players are then
    } cases[] = {
        {"the title's folder", TitleFolder(), DataFolder() / "sniper.moved", DataFolder() / "sniper.moved"},
        {"the data folder", DataFolder(), ScratchFolder() / "data.moved", ScratchFolder() / "data.moved" / "sniper"},
    };
    for (const auto& [what, from, to, players] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(DataFolder());
        // The first case's target lies inside the data folder and goes with it, but this one needs
        // its own removal: a folder cannot be renamed onto one that has files in it.
        fs::remove_all(ScratchFolder() / "data.moved");
        MakePlayers(kMany);
        std::set<std::string> everyone = Stored();
        GameWithAnn started;
        ASSERT_TRUE(started.Ready()) << started.game.Said();
        RealGame& first = started.game;
        std::vector<std::unique_ptr<WireClient>>& phones = started.phones;
        everyone.insert("Ann");

        fs::rename(from, to);
        // The game must name the full new path, so that a host can find the file.
        EXPECT_TRUE(first.WaitToSay((players / "Players.sqlite").string(), kNoticePatience)) << first.Said();
        ASSERT_TRUE(Register(first, "Bob", phones)) << first.Said();
        everyone.insert("Bob");
        // Started at the old path, where the moved folder no longer is, so it must neither be
        // refused nor see the first game's players.
        RealGame second(DataFolder());
        ASSERT_TRUE(second.WaitToSay("To join", kStartPatience)) << second.Said();
        ASSERT_TRUE(Register(second, "Cy", phones)) << second.Said();
        // Long enough for each game to look at its file's name twice.
        std::this_thread::sleep_for(std::chrono::seconds(5));
        EXPECT_EQ(first.End(kQuitPatience), 0) << first.Said();
        EXPECT_EQ(second.End(kQuitPatience), 0) << second.Said();

        EXPECT_EQ(Stored(players / "Players.sqlite"), everyone);
        // Cy alone: neither the 40 older players nor Ann and Bob may have been written back at the
        // old name.
        EXPECT_EQ(Stored(), std::set<std::string>{"Cy"});
        // Nothing set aside in either folder means that neither game took the other's file for a
        // replacement or a damaged one of its own.
        EXPECT_EQ(SetAside(players), std::vector<fs::path>{});
        EXPECT_EQ(SetAside(TitleFolder()), std::vector<fs::path>{});
    }
}

TEST(PlayersFileWhileTheGameRuns, ACopyPutBackOverTheFileLeavesAFileAtTheNameAtEveryMoment) {
    fs::remove_all(DataFolder());
    MakePlayers(kMany);
    std::set<std::string> everyone = Stored();
    GameWithAnn started;
    ASSERT_TRUE(started.Ready()) << started.game.Said();
    RealGame& game = started.game;
    everyone.insert("Ann");

    const fs::path copy = TitleFolder() / "backup.sqlite";
    fs::copy_file(PlayersFile(), copy);
    // Watching begins before the rename, so it covers both the swap and all that the game does
    // about it until it is killed.
    NameWatch watch(TitleFolder(), PlayersFile().filename().string());
    // A rename over an existing file swaps it in one step, so the test itself never leaves the
    // name empty; any gap seen would come from the game.
    fs::rename(copy, PlayersFile());
    EXPECT_TRUE(game.WaitToSay("The players' file was replaced while the game ran", kNoticePatience)) << game.Said();
    game.Kill();
    EXPECT_FALSE(watch.EverEmpty()) << "for a while no file stood at the name, and a crash then would lose everyone";
    // Ann counts too, whether or not the copy put back held her, and the game was killed without a
    // chance to save on closing.
    EXPECT_EQ(Stored(), everyone);
}

}  // namespace
}  // namespace palisk::test
