/*
 * Puts damaged, foreign or leftover things where the game keeps its players, starts the real game
 * for a short run, and checks its exit code, what it said and what the file then holds. The cases
 * on the file itself share one order: empty the data folder, make a sound file, spoil it, start
 * the game, then look. The full-disk cases run in child processes on a small mounted disk and hand
 * back a string: empty when all went well, beginning with "skip: " when the disk could not be
 * mounted, and otherwise a list of what went wrong.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "engine/core/Text.h"
#include "faults/PlayersOnDisk.h"
#include "faults/RealGame.h"
#include "harness/ChildProcess.h"
#include "harness/SmallDisk.h"

namespace palisk::test {
namespace {

namespace fs = std::filesystem;

// kCuts is worked out for this many players and for the sizes that MakePlayers stores, so a change
// to either moves the rows and pages that the cuts are meant to hit.
constexpr int kPlayers = 10;
/// Cuts of the ten players' file (of 57,344 bytes, fourteen pages) some way into a page: a few bytes in, in the middle
/// and near the end of one, where a row begins and where the last row lies; and exactly at the end of a page, which
/// leaves whole pages and only the header's count to tell.
constexpr std::uintmax_t kCuts[] = {33'000, 33'200, 41'000, 42'500, 44'500, 53'300, 54'000, 54'900, 40'960, 53'248};

// The game's own wording has to match to the letter, verb included: 1 gives "The 1 player that
// could still be read is kept", 9 gives "The 9 players that could still be read are kept".
std::string Kept(std::size_t readable) {
    return fmt::format("The {} that could still be read {} kept", Players(readable), readable == 1 ? "is" : "are");
}

/// Whether the file type at `at`, not followed if it is a link, is `type` (S_IFIFO and so on).
bool IsOfType(const fs::path& at, mode_t type) {
    struct stat status {};
    // A name that is not there gives false, as lstat then fails. The mask drops the permission
    // bits, which would otherwise spoil the comparison.
    return lstat(at.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == type;
}

TEST(PlayersFileAtTheStart, AFileCutShortIsMendedWithEveryReadablePlayerAndTheGameStarts) {
    for (const std::uintmax_t length : kCuts) {
        SCOPED_TRACE(fmt::format("cut to {} bytes", length));
        // Files kept aside in the round before would otherwise be counted again below.
        fs::remove_all(DataFolder());
        MakePlayers(kPlayers);
        fs::resize_file(PlayersFile(), length);
        // Read before the start, as the game then puts a mended file in this one's place. It is
        // the measure for both the number told and the names stored.
        const std::set<std::string> readable = ReadableOneByOne(PlayersFile(), kPlayers);
        // A cut that cost no player would prove nothing about mending, so the case stops here
        // instead of passing emptily.
        ASSERT_LT(readable.size(), std::size_t(kPlayers));

        const ShortRun run = StartOnce(DataFolder());
        // The status is an optional, and an empty one is unequal to 0, so a start that hung or
        // died by a signal fails here too.
        EXPECT_EQ(run.status, 0) << run.said;
        EXPECT_TRUE(Contains(run.said, "The players' file was damaged. " + Kept(readable.size()))) << run.said;
        EXPECT_TRUE(Contains(GameLog(DataFolder()), fmt::format("is cut short: {} bytes", length)))
            << "the log says how it is damaged";
        EXPECT_EQ(Stored(), readable);
        const std::vector<fs::path> aside = NamesStarting("Players.damaged-");
        EXPECT_EQ(aside.size(), 1u) << "the damaged file is kept beside it";
        if (aside.size() == 1) {
            // The same length as the cut shows that the file was set aside whole and not shortened
            // further.
            EXPECT_EQ(fs::file_size(aside[0]), length);
            EXPECT_TRUE(Contains(run.said, aside[0].filename().string())) << run.said;
        }
    }
}

/// Makes a socket file at `at`, as a program that listens there would.
void PutSocket(const fs::path& at) {
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = at.string();
    // A socket's name has to fit the fixed array in the address with a zero after it; the address
    // was zeroed, so a shorter name is already ended.
    ASSERT_LT(name.size(), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    // Binding is what makes the file. Closing the socket afterwards does not remove it, so a
    // socket file stays with nobody listening.
    EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(listener);
}

TEST(PlayersFileAtTheStart, WhatStandsAtTheFilesNamesAndCannotBeUsedIsKeptAsideUnopenedAndTold) {
    // Appends to the whole file name, so "-wal" gives Players.sqlite-wal, the name SQLite uses for
    // its log; an empty suffix gives the players' file itself.
    const auto at = [](const char* suffix) { return fs::path(PlayersFile().string() + suffix); };
    const struct {
        const char* what;
        const char* suffix;                        // of the name it stands at
        std::function<void(const fs::path&)> put;  // there, in place of what was there
        // As lstat sees it once it is set aside: a link to a named pipe is expected as S_IFLNK,
        // not as S_IFIFO.
        mode_t type;
        const char* told;  // in the sentence that says so; empty where any will do
    } cases[] = {
        {"a folder at the journal", "-journal", [](const fs::path& name) { fs::create_directory(name); }, S_IFDIR, ""},
        {"a socket at the journal", "-journal", PutSocket, S_IFSOCK, ""},
        {"a link at the journal", "-journal",
         [](const fs::path& name) {
             std::ofstream(name.string() + ".target") << "what another program keeps";
             // The link's text is a bare file name, which is looked up from the link's own folder,
             // where the target was just written.
             fs::create_symlink(name.filename().string() + ".target", name);
         },
         S_IFLNK, ""},
        {"a link that leads nowhere at the journal", "-journal",
         [](const fs::path& name) { fs::create_symlink("nothing", name); }, S_IFLNK, ""},
        {"a named pipe at the journal", "-journal", [](const fs::path& name) { mkfifo(name.c_str(), 0644); }, S_IFIFO,
         ""},
        {"a named pipe at the log", "-wal", [](const fs::path& name) { mkfifo(name.c_str(), 0644); }, S_IFIFO, ""},
        {"a named pipe at the shared memory", "-shm", [](const fs::path& name) { mkfifo(name.c_str(), 0644); }, S_IFIFO,
         ""},
        {"a named pipe at the file", "",
         [](const fs::path& name) {
             // mkfifo fails on a name that exists, so the sound file has to go first.
             fs::remove(name);
             mkfifo(name.c_str(), 0644);
         },
         S_IFIFO, ""},
        {"a link to a named pipe at the file", "",
         [](const fs::path& name) {
             fs::remove(name);
             mkfifo((name.string() + ".pipe").c_str(), 0644);
             fs::create_symlink(name.filename().string() + ".pipe", name);
         },
         S_IFLNK, ""},
        {"a file of one byte", "", [](const fs::path& name) { fs::resize_file(name, 1); }, S_IFREG,
         "The players' file is a file of 1 byte, too short to hold any players"},
        {"a file of 300 bytes", "", [](const fs::path& name) { fs::resize_file(name, 300); }, S_IFREG,
         "The players' file is a file of 300 bytes, too short to hold any players"},
    };
    for (const auto& [what, suffix, put, type, told] : cases) {
        SCOPED_TRACE(what);
        fs::remove_all(DataFolder());
        MakePlayers(3);
        // Comes after MakePlayers, so that with a suffix the sound file and its three players stay
        // beside the odd thing.
        put(at(suffix));

        const ShortRun run = StartOnce(DataFolder());
        // Opening a named pipe can wait for its other end for ever, which shows here as an empty
        // status. Going on to the next case, and not stopping, still tries the rest of the table.
        if (!run.status) {
            ADD_FAILURE() << "the start hung: " << run.said;
            continue;
        }
        EXPECT_EQ(*run.status, 0) << run.said;
        std::vector<fs::path> aside;
        for (const fs::path& each : NamesStarting("Players.damaged-")) {
            // Counts only what was set aside from the name under test: for "-journal" the name
            // must end in ".sqlite-journal", and for the file itself in ".sqlite", which leaves
            // out its side files.
            if (each.string().ends_with(".sqlite" + std::string(suffix))) aside.push_back(each);
        }
        EXPECT_EQ(aside.size(), 1u) << "kept aside under a dated name: " << run.said;
        if (aside.size() == 1) {
            EXPECT_TRUE(IsOfType(aside[0], type)) << "what stood there is kept as it was";
            EXPECT_TRUE(Contains(run.said, aside[0].filename().string())) << run.said;
        }
        if (*told) {
            EXPECT_TRUE(Contains(run.said, told)) << run.said;
        }
        const bool theFile = std::string_view(suffix).empty();
        // With the file itself replaced there is nothing to read players from, so an empty but
        // sound file is expected. An unsound one would fail as well, as Stored then gives one
        // entry and not none.
        EXPECT_EQ(Stored().size(), theFile ? 0u : 3u) << (theFile ? "a fresh file" : "every player is kept");
    }
}

TEST(PlayersFileAtTheStart, WhatARepairOrAFreshFileLeftHalfMadeIsClearedAtTheNextStart) {
    MakePlayers(3);
    const std::vector<std::string> leftovers = {"Players.sqlite.mending",     "Players.sqlite.mending-wal",
                                                "Players.sqlite.mending-shm", "Players.sqlite.new",
                                                "Players.sqlite.new-wal",     "Players.sqlite.new-journal"};
    // The text is no database, so a start that took one of these for the players' file could not
    // give the three players counted below.
    for (const std::string& name : leftovers) std::ofstream(TitleFolder() / name) << "half made";
    const ShortRun run = StartOnce(DataFolder());
    EXPECT_EQ(run.status, 0) << run.said;
    for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(TitleFolder() / name)) << name;
    EXPECT_EQ(Stored().size(), 3u);
}

enum class OnTheDisk { DamagedAndNoRoomToMend, SoundAndFull, NothingAndFull };

/// Fills the disk that `folder` is on, but for `room` bytes.
void Fill(const fs::path& folder, std::uintmax_t room) {
    const fs::path filler = folder / "filler";
    {
        // The inner block closes the stream before the file's size is asked for.
        std::ofstream out(filler, std::ios::binary);
        // Each block is flushed at once, so a full disk marks the stream as failed and the next
        // write ends the loop.
        const std::string block(4096, 'x');
        while (out.write(block.data(), block.size())) out.flush();
    }
    // The sizes are unsigned, so the smaller of the two is taken off: a filler of 8,192 bytes with
    // 11,125 asked for shrinks to 0 instead of wrapping round.
    fs::resize_file(filler, fs::file_size(filler) - std::min(room, fs::file_size(filler)));
}

/// Starts the game on a small disk: with a damaged file that there is no room to copy (then again once there is), with
/// a sound file on a disk that is full, or with no file there yet. Gives what went wrong.
std::string StartOnASmallDisk(OnTheDisk disk) {
    std::string wrong;
    // Adds to the string and goes on, so one run reports each thing that failed.
    const auto expect = [&](bool holds, const std::string& otherwise) {
        if (!holds) wrong += otherwise + "; ";
    };
    if (disk != OnTheDisk::NothingAndFull) MakePlayers(kPlayers);
    // With no file there this holds an "unsound: " entry, which is not compared with anything in
    // that case.
    std::set<std::string> readable = Stored();
    // Falls 3,540 bytes into the eleventh page (40,960 + 3,540). A quarter of it, 11,125 bytes, is
    // the room left for the damaged case.
    constexpr std::uintmax_t kCut = 44'500;
    if (disk == OnTheDisk::DamagedAndNoRoomToMend) {
        fs::resize_file(PlayersFile(), kCut);
        readable = ReadableOneByOne(PlayersFile(), kPlayers);
    }
    // Has to come before the disk is filled, when there is still room for a folder. It matters
    // where no players were made, as MakePlayers creates it otherwise.
    fs::create_directories(TitleFolder());
    // Room for the game's own start, and not for a copy of the players.
    Fill(DataFolder(), disk == OnTheDisk::DamagedAndNoRoomToMend ? kCut / 4 : 0);

    const ShortRun run = StartOnce(DataFolder());
    const std::string said = " (it said: " + run.said + ")";
    expect(run.status == 0, "did not start" + said);
    expect(Contains(run.said, "the disk is full"), "did not say that the disk is full" + said);
    // "disk I/O error" is SQLite's general text for a failed read or write, which would send a
    // person looking for a broken disk.
    expect(!Contains(run.said, "disk I/O error"), "blamed the disk" + said);
    if (disk == OnTheDisk::DamagedAndNoRoomToMend) {
        expect(Contains(run.said, Kept(readable.size())), "did not say how many players it kept" + said);
        const std::vector<fs::path> aside = NamesStarting("Players.damaged-");
        expect(aside.size() == 1 && fs::file_size(aside[0]) == kCut, "did not keep the damaged file aside" + said);
        expect(NamesStarting("Players.sqlite.mending").empty(), "left a half-made copy behind");
    }
    // A reader needs room too.
    fs::remove(DataFolder() / "filler");
    if (disk == OnTheDisk::DamagedAndNoRoomToMend) {
        // Only this start has room for a mended copy, so the stored players are compared after it
        // and not after the first.
        const ShortRun again = StartOnce(DataFolder());
        expect(again.status == 0, "did not start once there was room: " + again.said);
        expect(Stored() == readable, "did not keep the readable players once there was room: " + again.said);
    } else if (disk == OnTheDisk::SoundAndFull) {
        const std::set<std::string> stored = Stored();
        expect(stored == readable,
               fmt::format("changed the players' file, which holds {}{}", fmt::join(stored, ", "), said));
    }
    return wrong;
}

// The disk is mounted before anything is written, so the players, the filler and the game's own
// files all land on it. It holds 4,194,304 bytes (4 << 20).
void StartOnASmallDiskAndTell(OnTheDisk disk, int reports) {
    TellWhatWentWrong(reports, [disk](std::string& wrong) {
        // Big enough for the game's log and saves, and for the players twice over.
        if (const std::string noDisk = MountSmallDisk(DataFolder(), 4 << 20); !noDisk.empty()) {
            wrong = "skip: " + noDisk;
        } else {
            wrong = StartOnASmallDisk(disk);
        }
    });
}
// A child's body is given only the descriptor it reports to, so each state of the disk needs a
// function of its own.
void StartDamagedWithNoRoom(int reports) { StartOnASmallDiskAndTell(OnTheDisk::DamagedAndNoRoomToMend, reports); }
void StartSoundOnAFullDisk(int reports) { StartOnASmallDiskAndTell(OnTheDisk::SoundAndFull, reports); }
void StartWithNothingOnAFullDisk(int reports) { StartOnASmallDiskAndTell(OnTheDisk::NothingAndFull, reports); }
// Registered while static objects are set up, before any test runs. The names have to match the
// strings in the test below.
[[maybe_unused]] const bool definedNoRoom = DefineChild("StartDamagedWithNoRoom", StartDamagedWithNoRoom);
[[maybe_unused]] const bool definedFull = DefineChild("StartSoundOnAFullDisk", StartSoundOnAFullDisk);
[[maybe_unused]] const bool definedNothing = DefineChild("StartWithNothingOnAFullDisk", StartWithNothingOnAFullDisk);

TEST(PlayersFileAtTheStart, AFullDiskIsToldAsSuchAndTheGameStartsWithWhatItCouldRead) {
    for (const char* body : {"StartDamagedWithNoRoom", "StartSoundOnAFullDisk", "StartWithNothingOnAFullDisk"}) {
        SCOPED_TRACE(body);
        fs::remove_all(DataFolder());
        ChildProcess game(body);
        const std::string wrong = game.ReadReports();
        // Checked before the report is judged: a process that died without a word leaves an empty
        // string, which would otherwise pass for success.
        ASSERT_TRUE(game.EndedWell()) << "the process died; its report, if any: '" << wrong << "'";
        // Leaves the whole test, not just this round. The 6 is the length of "skip: ".
        if (wrong.starts_with("skip: ")) GTEST_SKIP() << "no small disk, as " << wrong.substr(6);
        EXPECT_EQ(wrong, "");
    }
}

}  // namespace
}  // namespace palisk::test
