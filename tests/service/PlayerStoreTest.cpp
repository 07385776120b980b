/*
 * Damages, moves, locks and starves of room the files of a PlayerStore, then checks what the store
 * keeps, what it tells and what the next start reads. A typical case fills a store and closes it,
 * harms the file through raw bytes or a second SQLite connection, opens a store again, makes a
 * purchase and opens the file once more to see it there. Cases on a full disk or under another
 * program's lock run partly in child processes, defined by name at load time, which report through
 * a pipe. The fixture's folder is shared by its tests, so it is emptied before a case begins.
 */
#include "service/players/PlayerStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "harness/ChildProcess.h"
#include "harness/Harness.h"
#include "harness/NameWatch.h"
#include "harness/SmallDisk.h"
#include "service/players/store/FileNames.h"

namespace palisk::test {
namespace {

// The rows get rowids 1 to 22 and names P0 to P21. There must be enough of them to spread over
// many pages, so that cutting the file loses some rows and leaves others.
constexpr int kPlayers = 22;
constexpr int kPageSize = 4096;  // SQLite's default, which the store keeps

/// Holds the write lock of the case's players' file until it is killed, as another program might.
[[noreturn]] void HoldThePlayersFile(int reports) {
    // The path repeats the fixture's folder and file, as the child has no fixture object to ask;
    // change one and the other must follow.
    sqlite3* other = nullptr;
    sqlite3_open((ScratchFolder() / "store" / "Players.sqlite").c_str(), &other);
    // The byte goes out after the attempt at the lock, so a parent that has read 'y' knows that
    // the lock is held from then on and may start its clock. An 'n' makes the parent's test stop
    // instead of timing a file that nobody holds.
    const char held = sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
    if (write(reports, &held, 1) != 1) _exit(1);
    // A handled signal makes pause return, hence the loop. The connection stays open on purpose:
    // closing it would roll the transaction back and let go of the lock.
    for (;;) pause();
}
// The variable exists so that DefineChild runs during static initialisation, before a test can ask
// for the child. The name must match, letter for letter, the one given to ChildProcess.
[[maybe_unused]] const bool defined = DefineChild("HoldThePlayersFile", HoldThePlayersFile);

// Gives a test an empty folder and the name of a players' file in it, with helpers that look at
// that file without going through the store. Helpers that open the file make a connection of their
// own and close it again, so they can be used while a store is open as well as between two stores.
class PlayerStoreTest : public testing::Test {
protected:
    // Tests that loop over cases call this again themselves at the top of a round. Without the
    // removal, a file set aside in one round would be counted in the next, and the checks for
    // exactly one such file would fail.
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    /// Players whose data is large enough that a page holds one or two of them.
    void Fill() {
        // The store is local, so it is closed when Fill returns and the caller can harm a file
        // that no connection of this process holds open.
        PlayerStore store(file);
        for (int i = 0; i < kPlayers; ++i) {
            const std::string uid = store.Add(fmt::format("P{}", i), fmt::format("token{}", i)).player.uid;
            // With 1500 bytes of data, two rows fit in a page of 4096 bytes and a third does not,
            // so 22 players take at least 11 pages. The letter differs from player to player: P0
            // has 1500 times 'a', P5 has 'f', P21 has 'v'.
            store.SetData(uid, "user_data", Json(std::string(1500, char('a' + i % 26))));
        }
    }
    /// The rows that an independent reader gets one by one, each by itself, from a copy of the file.
    std::set<std::string> ReadableOneByOne() {
        // Works on a copy so that the reader cannot change the file that the store is about to
        // open. Just the main file is copied, without a log beside it, so the answer is what the
        // main file holds by itself.
        const std::filesystem::path copy = folder / "copy.sqlite";
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
        std::set<std::string> names;
        sqlite3* reader = nullptr;
        sqlite3_open(copy.c_str(), &reader);
        sqlite3_exec(reader, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);  // reads a short file
        // A lookup by rowid walks from the table's root to one leaf, so a bad page costs the rows
        // under it and no others. One scan over the table would stop at the first bad page and
        // miss readable rows behind it.
        for (int row = 1; row <= kPlayers; ++row) {
            sqlite3_stmt* one = nullptr;
            const std::string sql = fmt::format("SELECT nickname FROM players WHERE rowid = {}", row);
            if (sqlite3_prepare_v2(reader, sql.c_str(), -1, &one, nullptr) == SQLITE_OK &&
                sqlite3_step(one) == SQLITE_ROW) {
                names.insert(reinterpret_cast<const char*>(sqlite3_column_text(one, 0)));
            }
            // Finalizing a null statement does nothing, so this also serves a row whose statement
            // could not be prepared.
            sqlite3_finalize(one);
        }
        sqlite3_close(reader);
        std::filesystem::remove(copy);
        return names;
    }
    // Gives the page where the table or index of that name begins, or 0 where there is none.
    // SQLite counts pages from 1, so callers turn the number into a byte offset with (page - 1) *
    // kPageSize: page 3 starts at byte 8192. A result of 0 would give a negative offset, so the
    // name has to exist.
    std::int64_t RootPage(const std::string& name) {
        sqlite3* reader = nullptr;
        sqlite3_open(file.c_str(), &reader);
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(reader, "SELECT rootpage FROM sqlite_schema WHERE name = ?1", -1, &query, nullptr);
        sqlite3_bind_text(query, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        const std::int64_t page = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int64(query, 0) : 0;
        sqlite3_finalize(query);
        sqlite3_close(reader);
        return page;
    }
    // Finds files set aside as damaged. Those set aside for their layout or because they took the
    // file's place carry other prefixes, which the tests concerned look for themselves.
    std::vector<std::filesystem::path> KeptAside() {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("Players.damaged-")) found.push_back(entry.path());
        }
        return found;
    }

    /// Runs SQL on the file as another program would, and gives SQLite's result code.
    int Run(const std::string& sql) {
        // sqlite3_exec runs the statements of the string in turn and stops at the first that
        // fails, so SQLITE_OK means that the whole string ran.
        sqlite3* other = nullptr;
        sqlite3_open(file.c_str(), &other);
        const int result = sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(other);
        return result;
    }
    /// Whether the next start takes a purchase and keeps it: on the disk at the start after that, and nothing to tell.
    void ExpectThePurchaseStored(std::size_t playersBefore) {
        {
            // The inner scope closes this store before the next one opens, so what the second
            // finds has come from the disk and not from the first one's memory. SetDataNow gives
            // an empty string when the change is written and the reason when it is not.
            PlayerStore store(file);
            EXPECT_EQ(store.SetDataNow(store.Add("Next", "next").player.uid, "user_data", Json("bought")), "");
        }
        PlayerStore again(file);
        // A failed ASSERT leaves this helper but not the test that called it, which goes on with
        // its next case.
        ASSERT_TRUE(again.FindByName("Next"));
        EXPECT_EQ(again.FindByName("Next")->data["user_data"], Json("bought"));
        EXPECT_EQ(again.Players().size(), playersBefore + 1);
        EXPECT_TRUE(again.TakeNotices().empty()) << "mended for good";
    }

    // Must stay above the file's path, which is built from it: members are initialised in the
    // order of their declaration.
    std::filesystem::path folder = ScratchFolder() / "store";
    std::filesystem::path file = folder / "Players.sqlite";
};

/// The nicknames in the order that the store gives its players: that of their first visits.
std::vector<std::string> InOrder(const PlayerStore& store) {
    // The names are copied out, which lets callers pass a temporary store that is gone by the end
    // of the statement.
    std::vector<std::string> names;
    for (const SavedPlayer& player : store.Players()) names.push_back(player.nickname);
    return names;
}

/// Whose names stand in the folder beside the players' file, but its own and its logs'.
std::vector<std::string> Beside(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The prefix covers the main file with its -wal and -shm, while something set aside, such
        // as a name that begins with Players.damaged-, is listed. An empty result therefore shows
        // that nothing was set aside.
        if (!name.starts_with("Players.sqlite")) names.push_back(name);
    }
    return names;
}

// Compares the store with an independent reader: what can still be read row by row from the
// damaged file is exactly what the store has to keep. Then it buys something and starts once more,
// which shows that the file was really mended and not just read around.
TEST_F(PlayerStoreTest, ADamagedFileStartsWithEveryReadablePlayerAndTakesTheNextWrite) {
    // An index whose page is gone cannot be rebuilt in place, so that file is copied too, whole.
    const struct {
        const char* damage;
        // Whether players are expected to be gone, in which case the one notice has to give the
        // number kept and the name of the file set aside. Where no row is lost the test leaves the
        // notices unchecked.
        bool lostRows;
    } damages[] = {{"index", false}, {"truncated", true}, {"junk", true}};
    for (const auto& [damage, lostRows] : damages) {
        SCOPED_TRACE(damage);
        SetUp();
        Fill();
        std::set<std::string> readable;
        // The view makes this compare the text; two char pointers would be compared by address.
        if (damage == std::string_view("index")) {
            // The page's kind, in its first byte, becomes none: the uid index cannot be read, every row can.
            std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
            bytes.seekp((RootPage("sqlite_autoindex_players_1") - 1) * kPageSize);
            bytes.put('\0');
            // Closing writes the buffered byte to the file. ReadableOneByOne copies the file next
            // and would otherwise take it undamaged.
            bytes.close();
            readable = ReadableOneByOne();
            ASSERT_EQ(readable.size(), std::size_t(kPlayers));
        } else if (damage == std::string_view("truncated")) {
            // Integer division rounds down to whole pages. A file of 18 pages has 73728 bytes; six
            // tenths are 44236, which hold 10 whole pages, so it is cut to 40960 bytes. The two
            // checks below make sure that this lost some rows and left some, as otherwise the case
            // would prove nothing.
            std::filesystem::resize_file(file, std::filesystem::file_size(file) * 6 / 10 / kPageSize * kPageSize);
            readable = ReadableOneByOne();
            ASSERT_GT(readable.size(), 0u);
            ASSERT_LT(readable.size(), std::size_t(kPlayers));
        } else {
            // Opening for output empties the file first, so one page of junk is the whole of it.
            // The set of readable names stays empty, and the notice is expected to speak of 0
            // players.
            std::ofstream(file, std::ios::binary) << std::string(kPageSize, 'x');
        }

        {
            PlayerStore store(file);
            std::set<std::string> kept;
            for (const SavedPlayer& player : store.Players()) kept.insert(player.nickname);
            EXPECT_EQ(kept, readable);
            const std::vector<std::string> notices = store.TakeNotices();
            ASSERT_EQ(KeptAside().size(), 1u);
            if (lostRows) {
                ASSERT_EQ(notices.size(), 1u);
                EXPECT_TRUE(Contains(notices[0],
                                     fmt::format("The {} players that could still be read are kept", readable.size())));
                EXPECT_TRUE(Contains(notices[0], KeptAside()[0].filename().string()));
            }
            EXPECT_EQ(store.SetDataNow(store.Add("Next", "next").player.uid, "user_data", Json("bought")), "");
        }
        PlayerStore again(file);
        ASSERT_TRUE(again.FindByName("Next"));
        EXPECT_EQ(again.FindByName("Next")->data["user_data"], Json("bought"));
        EXPECT_EQ(again.Players().size(), readable.size() + 1);
        EXPECT_TRUE(again.TakeNotices().empty()) << "mended for good";
    }
}

// Puts something that is not a players' file at one of the three names that the store uses, and
// expects it to be moved aside and named in a single notice. Trouble at the main name starts the
// store with nobody; trouble at the log's or the shared memory's name costs no player, as the main
// file is whole.
TEST_F(PlayerStoreTest, WhateverStandsAtItsNamesIsKeptAsideAndAFreshFileStarts) {
    namespace fs = std::filesystem;
    const fs::path wal = file.string() + "-wal", shm = file.string() + "-shm";
    // The case of 0 bytes stands out because SQLite itself takes such a file for a new, empty
    // database and would open it without an error. Here it still has to be set aside and told,
    // since a players' file stood there before.
    const struct {
        const char* what;
        std::function<void(const fs::path&)> put;  // in place of what stood there
        // A reference to one of the three paths above, which outlive the table. It also tells the
        // loop below whether the main file is the one concerned.
        const fs::path& at;
        bool keepsPlayers;
    } cases[] = {
        {"a truncated file", [](const fs::path& at) { fs::resize_file(at, 300); }, file, false},
        {"a directory", [](const fs::path& at) { fs::create_directory(at); }, file, false},
        {"a broken link", [](const fs::path& at) { fs::create_symlink(at.string() + ".gone", at); }, file, false},
        {"a looping link", [](const fs::path& at) { fs::create_symlink(at.filename(), at); }, file, false},
        {"a link to a device", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }, file, false},
        {"0 bytes", [](const fs::path& at) { fs::resize_file(at, 0); }, file, false},
        {"1 byte", [](const fs::path& at) { fs::resize_file(at, 1); }, file, false},
        {"a directory at the log", [](const fs::path& at) { fs::create_directory(at); }, wal, true},
        {"a directory at the shared memory", [](const fs::path& at) { fs::create_directory(at); }, shm, true},
    };
    for (const auto& [what, put, at, keepsPlayers] : cases) {
        SCOPED_TRACE(what);
        SetUp();
        {
            PlayerStore store(file);
            for (const char* name : {"Ann", "Bob", "Cid"}) store.Add(name, name);
        }
        // A link or a directory cannot be made where a file stands, so the file goes first, while
        // the cases that shorten it need it in place. The comparison with the main file matters
        // because the cases at the log and the shared memory also have "directory" in their names,
        // and there the players' file must stay.
        if (at == file && (Contains(what, "link") || Contains(what, "directory"))) fs::remove(file);
        put(at);

        const std::size_t kept = keepsPlayers ? 3 : 0;
        {
            PlayerStore store(file);
            EXPECT_EQ(store.Players().size(), kept);
            const std::vector<std::string> notices = store.TakeNotices();
            ASSERT_EQ(KeptAside().size(), 1u);
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_TRUE(Contains(notices[0], KeptAside()[0].filename().string())) << notices[0];
        }
        ExpectThePurchaseStored(kept);
    }
}

// The damage comes while the store runs, after it has read everybody. The write that runs into it
// must succeed all the same, with the players taken from the store's memory, and the file must
// afterwards hold them in their old order.
TEST_F(PlayerStoreTest, DamageThatAWriteFindsIsToldWithHowManyPlayersTheFileHeldAndCostsNobody) {
    Fill();
    std::vector<std::string> everyone;
    {
        PlayerStore store(file);
        everyone = InOrder(store);
        // Another program's change, after which the store reads the file again rather than what it has in memory.
        ASSERT_EQ(Run("CREATE TABLE theirs (x); DROP TABLE theirs"), SQLITE_OK);
        {
            std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
            // The root is the way to the table's other pages. With junk over the whole of it, no
            // row can be reached through the table any more, so players who are still there at the
            // end cannot have been read back through it.
            bytes.seekp((RootPage("players") - 1) * kPageSize);
            bytes << std::string(kPageSize, 'x');
        }
        ASSERT_EQ(store.SetDataNow(store.Add("Next", "next").player.uid, "user_data", Json("bought")), "");
        everyone.push_back("Next");
        const std::vector<std::string> notices = store.TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        // The count is of those in the file when it was found damaged: 22, without Next, who was
        // being added at that moment. Next does appear in the order checked below, as the last.
        EXPECT_TRUE(Contains(notices[0], fmt::format("All {} players that it held are kept", kPlayers))) << notices[0];
    }
    EXPECT_EQ(InOrder(PlayerStore(file)), everyone);
}

// Writes rows behind the store's back that registration would not have made, then checks what the
// store turns them into, on the first start and again after it has written them itself.
TEST_F(PlayerStoreTest, ARowThatAnotherProgramWroteIsReadAsRegistrationWouldHaveLeftIt) {
    // SHA-256 of the empty token, with which every new phone says hello.
    constexpr const char* kNoTokensHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";
    std::map<std::string, std::string> uids;
    {
        PlayerStore store(file);
        for (const char* name : {"Ann", "Bob", "Cid", "Dee", "Eve", "Fay"}) {
            uids[name] = store.Add(name, name).player.uid;
            store.SetData(uids[name], "user_data", Json("kept"));
        }
    }
    // Ann's name is a megabyte of 'a': the blob's hex has two zeros per byte, and each pair
    // becomes one letter; it is cut to 16. Bob loses the escape and newline characters but keeps
    // the printable "[2J". Cid's two zero-width spaces leave no name, so the row is set aside.
    // Dee's spaces are trimmed and runs of them joined. Eve stays, though her token no longer
    // finds her. Fay's data cannot be read, so she is set aside too.
    const struct {
        const char* who;
        const char* sql;   // with the row's uid for ?
        const char* read;  // its name once read; null where it is set aside
    } rows[] = {
        {"Ann", "UPDATE players SET nickname = replace(hex(zeroblob(1048576)), '00', 'a') WHERE uid = '{}'",
         "aaaaaaaaaaaaaaaa"},
        {"Bob", "UPDATE players SET nickname = 'Bob' || char(27) || '[2J' || char(10) WHERE uid = '{}'", "Bob[2J"},
        {"Cid", "UPDATE players SET nickname = char(8203, 8203) WHERE uid = '{}'", nullptr},
        {"Dee", "UPDATE players SET nickname = '  Dee   Two ' WHERE uid = '{}'", "Dee Two"},
        {"Eve", "UPDATE players SET token_hash = '{1}' WHERE uid = '{0}'", "Eve"},
        {"Fay", "UPDATE players SET token_hash = '{1}', data = 'not an object' WHERE uid = '{0}'", nullptr},
    };
    for (const auto& [who, sql, read] : rows) {
        // The pattern comes from the table at run time, so fmt::runtime is needed to pass it.
        // Patterns that use one placeholder ignore the second argument.
        ASSERT_EQ(Run(fmt::format(fmt::runtime(sql), uids[who], kNoTokensHash)), SQLITE_OK) << who;
    }
    // The second round reads what the first one's visits made the store write. A name that came
    // out differently the second time would show that the cleaned form had not reached the file or
    // is not stable.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "as another program left it" : "once the store has written it");
        PlayerStore store(file);
        for (const auto& [who, sql, read] : rows) {
            const SavedPlayer* player = store.Find(uids[who]);
            if (!read) {
                EXPECT_FALSE(player) << who;
                continue;
            }
            ASSERT_TRUE(player) << who;
            // Cut, so that a name read whole does not fill the report with a megabyte.
            EXPECT_EQ(player->nickname.substr(0, 64), read) << who;
            EXPECT_EQ(player->data["user_data"], Json("kept")) << who;
            store.Visit(*player);
        }
        EXPECT_FALSE(store.FindByToken("")) << "a newcomer is nobody";
        EXPECT_FALSE(store.FindUnreadable("")) << "a newcomer starts nobody afresh";
        EXPECT_FALSE(store.FindUnreadable("Cid")) << "without a name there is nobody to start afresh";
        ASSERT_TRUE(store.FindByToken("Dee"));
        EXPECT_EQ(store.FindByToken("Dee")->nickname, "Dee Two");
    }
    // Asks the file directly, as the store gives no access to a row without a name. After two
    // starts the count must be 1: the row was neither dropped nor set aside twice. A query that
    // fails gives -1, which cannot pass for a count.
    sqlite3* reader = nullptr;
    sqlite3_open(file.c_str(), &reader);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(reader, "SELECT count(*) FROM unreadable_players WHERE uid = ?1", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, uids["Cid"].c_str(), -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : -1, 1) << "Cid's row is kept aside";
    sqlite3_finalize(query);
    sqlite3_close(reader);
}

// Covers files that are sound for SQLite but whose tables are not those that the store makes. A
// missing visit column is made good in the file itself; the other layouts are set aside and told,
// with the players carried over where their rows have what is needed.
TEST_F(PlayerStoreTest, AFileOfAnotherLayoutIsKeptAsideAndAFreshOneTakesEveryWrite) {
    const char* kStoresOwn = "";  // the file as the store makes it, with Ann in it
    const struct {
        const char* what;
        const char* made;  // by another program, in place of the store's own where it is not empty
        const char* more;  // then, on either
        // Two rows with the same uid count as one player, so the case without a unique key keeps a
        // single Ann. Where uid or data has no column, nobody is kept, even though a nickname can
        // be read.
        std::set<std::string> kept;
        // The trigger belongs here although the columns are right: the table can be read, so Ann
        // is kept, but it would refuse each new player.
        bool setAside;
    } cases[] = {
        {"a file from before visits were counted",
         "CREATE TABLE players (uid TEXT PRIMARY KEY, nickname TEXT NOT NULL, token_hash TEXT NOT NULL, data TEXT NOT "
         "NULL); INSERT INTO players VALUES ('u1', 'Ann', 'h', '{}')",
         "",
         {"Ann"},
         false},
        {"a players table without uid",
         "CREATE TABLE players (nickname TEXT, token_hash TEXT, data TEXT); INSERT INTO players VALUES ('Ann', 'h', "
         "'{}')",
         "",
         {},
         true},
        {"a players table without data",
         "CREATE TABLE players (uid TEXT PRIMARY KEY, nickname TEXT, token_hash TEXT, visit INTEGER); INSERT INTO "
         "players VALUES ('u1', 'Ann', 'h', 1)",
         "",
         {},
         true},
        {"a view named players",
         "CREATE TABLE theirs (uid, nickname, token_hash, data, visit); INSERT INTO theirs VALUES ('u1', 'Ann', 'h', "
         "'{}', 1); CREATE VIEW players AS SELECT * FROM theirs",
         "",
         {},
         true},
        {"a uid without a unique key",
         "CREATE TABLE players (uid TEXT, nickname TEXT NOT NULL, token_hash TEXT NOT NULL, data TEXT NOT NULL, visit "
         "INTEGER NOT NULL DEFAULT 0); INSERT INTO players VALUES ('u1', 'Ann', 'h', '{}', 1), ('u1', 'Ann', 'h', "
         "'{}', 2)",
         "",
         {"Ann"},
         true},
        {"a trigger that aborts inserts",
         kStoresOwn,
         "CREATE TRIGGER jam BEFORE INSERT ON players BEGIN SELECT RAISE(ABORT, 'jammed'); END",
         {"Ann"},
         true},
    };
    for (const auto& [what, made, more, kept, setAside] : cases) {
        SCOPED_TRACE(what);
        SetUp();
        if (*made) {
            ASSERT_EQ(Run(made), SQLITE_OK);
        } else {
            PlayerStore(file).Add("Ann", "Ann");
        }
        if (*more) {
            ASSERT_EQ(Run(more), SQLITE_OK);
        }

        {
            PlayerStore store(file);
            std::set<std::string> names;
            for (const SavedPlayer& player : store.Players()) names.insert(player.nickname);
            EXPECT_EQ(names, kept);
            const std::vector<std::string> notices = store.TakeNotices();
            // Files set aside for their layout have a prefix of their own, which KeptAside does
            // not look for.
            std::vector<std::filesystem::path> aside;
            for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                if (entry.path().filename().string().starts_with("Players.other-layout-"))
                    aside.push_back(entry.path());
            }
            ASSERT_EQ(aside.size(), setAside ? 1u : 0u);
            if (setAside) {
                ASSERT_EQ(notices.size(), 1u);
                EXPECT_TRUE(Contains(notices[0], "The players' file is not laid out as the game writes it"))
                    << notices[0];
                EXPECT_TRUE(Contains(notices[0], aside[0].filename().string())) << notices[0];
            } else {
                EXPECT_TRUE(notices.empty());
            }
        }
        ExpectThePurchaseStored(kept.size());
    }
}

// The index and the table are each readable here but say different things about Bob. The store
// must find him by his right uid, count him once, keep the newer purchase and write further
// changes to the one row that is left.
TEST_F(PlayerStoreTest, AnIndexThatDisagreesWithItsTableCostsNoPurchase) {
    // A bit flipped in Bob's uid in the uid index: the table still has the right one, which the index no longer finds.
    // Before the start that mends it, a program that wrote through such an index may already have added a second row.
    for (const bool secondRow : {false, true}) {
        SCOPED_TRACE(secondRow ? "a second row for Bob already" : "the index alone");
        SetUp();
        std::string uid;
        {
            PlayerStore store(file);
            for (const char* name : {"Ann", "Bob", "Cid"}) {
                const std::string added = store.Add(name, name).player.uid;
                store.SetData(added, "user_data", Json("nothing yet"));
                if (name == std::string_view("Bob")) uid = added;
            }
        }
        {
            std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
            std::string page(kPageSize, '\0');
            const std::int64_t at = (RootPage("sqlite_autoindex_players_1") - 1) * kPageSize;
            bytes.seekg(at);
            bytes.read(page.data(), kPageSize);
            // The index holds the uid as plain text, and with three players it fits in its root
            // page, so searching that one page is enough. The uid must have been found before a
            // position in it is computed.
            const std::size_t found = page.find(uid);
            ASSERT_NE(found, std::string::npos);
            // Changes the sixth character of the uid and leaves its length alone, so the page
            // still has a valid form and only the key is wrong. Flipping this bit turns '1' (0x31)
            // into '5' (0x35).
            bytes.seekp(at + std::int64_t(found) + 5);
            bytes.put(char(page[found + 5] ^ 0x04));
        }
        if (secondRow) {
            // SQLite checks a primary key of text through its index, which no longer has this uid,
            // so the second row is accepted; the check for SQLITE_OK proves that the damage took
            // effect. The doubled braces are how fmt writes a single one.
            ASSERT_EQ(Run(fmt::format("INSERT INTO players (uid, nickname, token_hash, data, visit) "
                                      "VALUES ('{}', 'Bob', 'x', '{{\"user_data\":\"bought\"}}', 0)",
                                      uid)),
                      SQLITE_OK);
        }
        {
            PlayerStore store(file);
            // Three and not four, even with the second row: the two Bobs become one player. The
            // check on his data below shows which row wins, the one with the purchase.
            EXPECT_EQ(store.Players().size(), 3u);
            ASSERT_TRUE(store.Find(uid));
            EXPECT_EQ(store.Find(uid)->data["user_data"].AsText(), secondRow ? "bought" : "nothing yet");
            EXPECT_EQ(store.SetDataNow(uid, "user_data", Json("bought again")), "");
        }
        // Two rounds, because a write through an index that was still wrong would go unnoticed
        // until the start after it. The first round writes again, and the second shows that this
        // added no row.
        for (int start = 0; start < 2; ++start) {
            PlayerStore again(file);
            EXPECT_EQ(again.Players().size(), 3u);
            ASSERT_TRUE(again.Find(uid));
            EXPECT_EQ(again.Find(uid)->data["user_data"].AsText(), "bought again") << "start " << start;
            EXPECT_EQ(again.SetDataNow(uid, "user_data", Json("bought again")), "");
        }
    }
}

/// Opens a file whose log lost its latest frames to a flipped bit, on a disk with room to play but not to copy the log,
/// and buys; tells what went wrong, "skip: " and why where no small disk may be mounted, or nothing.
void OpenWithADamagedLogOnANearlyFullDisk(int reports) {
    const std::filesystem::path disk = ScratchFolder() / "small-disk", file = disk / "Players.sqlite";
    const std::string log = file.string() + "-wal";
    TellWhatWentWrong(reports, [&](std::string& wrong) {
        // An empty string from MountSmallDisk means that the disk of 4 MiB is there; otherwise the
        // string is the reason, which the parent turns into a skipped test. In what follows, text
        // is added to wrong for what fails, and nothing added means success.
        if (const std::string why = MountSmallDisk(disk, 4 << 20); !why.empty()) {
            wrong = "skip: " + why;
        } else {
            { PlayerStore(file).Add("Ann", "ann"); }
            // Another program's writes that stay in the log, as after a kill: a small row, then large ones that a
            // flipped bit in the first frame after the small one loses.
            sqlite3* other = nullptr;
            sqlite3_open(file.c_str(), &other);
            std::uintmax_t damageAt = 0;
            // Row 0 is small and the other 39 have 40000 hex characters, about 10 pages apiece, so
            // the log grows large and still stays below the 1000 pages at which SQLite checkpoints
            // by default. A statement outside a transaction commits by itself, so row 0 is
            // complete in the log before the rest.
            for (int row = 0; row < 40; ++row) {
                const std::string sql = fmt::format(
                    "INSERT INTO players (uid, nickname, token_hash, data) VALUES "
                    "('u{0}', 'P{0}', 'h{0}', json_object('user_data', hex(randomblob({1}))))",
                    row, row == 0 ? 10 : 20000);
                sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr);
                // The log ends here once row 0 is committed, so the next frame will begin at this
                // offset. Its header takes 24 bytes, and 100 more land inside its page. The
                // checksum then fails, and SQLite ignores that frame and those behind it, while
                // row 0 before it survives.
                if (row == 0) damageAt = std::filesystem::file_size(log) + 24 + 100;
            }
            // The last connection to close would normally copy the log into the main file and
            // delete it, which would leave no log to damage.
            sqlite3_db_config(other, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close(other);
            std::fstream bytes(log, std::ios::in | std::ios::out | std::ios::binary);
            bytes.seekp(std::streamoff(damageAt));
            bytes.put('\x55');
            bytes.close();
            // Fills the disk, then frees less than the log takes, and enough for the store's own pages.
            const std::filesystem::path filler = disk / "filler";
            {
                // Writes until the disk refuses. Flushing after a block makes the failure show at
                // once rather than when the stream's buffer happens to empty. The scope closes the
                // file before its size is read.
                std::ofstream out(filler, std::ios::binary);
                const std::string block(4096, 'x');
                while (out.write(block.data(), block.size())) out.flush();
            }
            // A quarter of the log's size: a log of 2000000 bytes would leave 500000 free, too
            // little for a copy of it.
            const std::uintmax_t room = std::filesystem::file_size(log) / 4;
            std::filesystem::resize_file(filler, std::filesystem::file_size(filler) - room);
            {
                PlayerStore store(file);
                const std::vector<std::string> notices = store.TakeNotices();
                // Both halves have to be in the one notice: that the log is damaged, and that no
                // copy of it could be kept.
                if (notices.size() != 1 || !Contains(notices[0], "its log is damaged") ||
                    !Contains(notices[0], "could not be kept")) {
                    wrong += fmt::format("told {}; ", fmt::join(notices, " | "));
                }
                if (!store.Find("u0")) wrong += "lost the rows before the damage; ";
                const std::string error = store.SetDataNow(store.Find("u0")->uid, "user_data", Json("bought"));
                if (!error.empty()) wrong += "could not store: " + error + "; ";
            }
            const PlayerStore again(file);
            if (!again.Find("u0") || again.Find("u0")->data["user_data"] != Json("bought")) wrong += "not stored; ";
        }
    });
}
[[maybe_unused]] const bool definedNearlyFull =
    DefineChild("OpenWithADamagedLogOnANearlyFullDisk", OpenWithADamagedLogOnANearlyFullDisk);

// A child that dies may leave a report that is empty or cut short, and an empty one would look
// like success, so how it ended is checked first. The mark "skip: " is six characters long, which
// is what substr(6) takes off.
TEST(PlayerStoreOnASmallDisk, ADamagedLogThatThereIsNoRoomToCopyIsToldAndTheGameStarts) {
    ChildProcess game("OpenWithADamagedLogOnANearlyFullDisk");
    const std::string wrong = game.ReadReports();
    ASSERT_TRUE(game.EndedWell()) << "the process died; its report, if any: '" << wrong << "'";
    if (wrong.starts_with("skip: ")) GTEST_SKIP() << "no small disk, as " << wrong.substr(6);
    EXPECT_EQ(wrong, "");
}

/// Opens a damaged file whose rows hold names that registration would refuse, on a disk without room for a mended copy,
/// so that the store starts with what it read from the damaged file; tells what went wrong, "skip: " and why where no
/// small disk may be mounted, or nothing.
void OpenHostileNamesWithNoRoomToMend(int reports) {
    const std::filesystem::path disk = ScratchFolder() / "small-disk", file = disk / "Players.sqlite";
    TellWhatWentWrong(reports, [&](std::string& wrong) {
        if (const std::string why = MountSmallDisk(disk, 4 << 20); !why.empty()) {
            wrong = "skip: " + why;
        } else {
            std::string bob, cid;
            {
                PlayerStore store(file);
                store.Add("Ann", "Ann");
                bob = store.Add("Bob", "Bob").player.uid;
                cid = store.Add("Cid", "Cid").player.uid;
            }
            sqlite3* other = nullptr;
            sqlite3_open(file.c_str(), &other);
            // Bob's name becomes 100000 letters, which reading must cut to 16, and Cid's a lone
            // zero-width space, which leaves nothing. Both rules must hold here as well, where the
            // names come straight from the damaged file and no mended copy is written first.
            const std::string sql = fmt::format(
                "UPDATE players SET nickname = replace(hex(zeroblob(100000)), '00', 'b') WHERE uid = '{}'; "
                "UPDATE players SET nickname = char(8203) WHERE uid = '{}'",
                bob, cid);
            sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr);
            sqlite3_close(other);
            // Bytes beyond its last page: the file is not as it was written, and is copied whatever its check says.
            std::ofstream(file, std::ios::binary | std::ios::app) << std::string(100, '\0');
            // Unlike in the test with the damaged log, none of the filler is given back, so the
            // mended copy has no room at all.
            const std::filesystem::path filler = disk / "filler";
            {
                std::ofstream out(filler, std::ios::binary);
                const std::string block(4096, 'x');
                while (out.write(block.data(), block.size())) out.flush();
            }
            PlayerStore store(file);
            const std::vector<std::string> notices = store.TakeNotices();
            if (notices.size() != 1 || !Contains(notices[0], "no room for a mended copy")) {
                wrong += fmt::format("told {}; ", fmt::join(notices, " | "));
            }
            if (!store.FindByName("Ann")) wrong += "lost Ann; ";
            if (!store.Find(bob)) {
                wrong += "lost Bob; ";
            } else if (store.Find(bob)->nickname != std::string(16, 'b')) {
                wrong += fmt::format("read Bob's name of {} bytes; ", store.Find(bob)->nickname.size());
            }
            // Cid must be found neither as a player nor as someone to be started afresh, since
            // without a name there is nobody to give back.
            if (store.Find(cid) || store.FindUnreadable("Cid")) wrong += "kept a player with no name left; ";
        }
    });
}
[[maybe_unused]] const bool definedHostileNames =
    DefineChild("OpenHostileNamesWithNoRoomToMend", OpenHostileNamesWithNoRoomToMend);

TEST(PlayerStoreOnASmallDisk, NamesReadFromADamagedFileThatThereIsNoRoomToMendAreHeldToRegistrationsToo) {
    ChildProcess game("OpenHostileNamesWithNoRoomToMend");
    const std::string wrong = game.ReadReports();
    ASSERT_TRUE(game.EndedWell()) << "the process died; its report, if any: '" << wrong << "'";
    if (wrong.starts_with("skip: ")) GTEST_SKIP() << "no small disk, as " << wrong.substr(6);
    EXPECT_EQ(wrong, "");
}

/// A new player on a disk that is full, where every retry fails as it commits, and then has room again; tells what went
/// wrong, "skip: " and why where no small disk may be mounted, or nothing.
void RetryOnAFullDisk(int reports) {
    const std::filesystem::path disk = ScratchFolder() / "small-disk", file = disk / "Players.sqlite";
    const std::filesystem::path filler = disk / "filler";
    TellWhatWentWrong(reports, [&](std::string& wrong) {
        if (const std::string why = MountSmallDisk(disk); !why.empty()) {
            wrong = "skip: " + why;
        } else {
            PlayerStore store(file);
            store.Add("Ann", "ann");
            // Ann has to be on the disk before it fills up; otherwise two players would be waiting
            // and the message checked below would not say "1 player".
            store.WaitForWrites();
            {
                std::ofstream out(filler, std::ios::binary);
                const std::string block(4096, 'x');
                while (out.write(block.data(), block.size())) out.flush();
            }
            const std::string bob = store.Add("Bob", "bob").player.uid;
            // Taking the outcomes removes them from the store, so a call sees what has come since
            // the last one. A refused write has an error and does not count, which is why Bob's
            // uid alone is not enough.
            const auto written = [&] {
                return std::ranges::any_of(store.TakeOutcomes(), [&](const PlayerStore::Outcome& outcome) {
                    return outcome.uid == bob && outcome.error.empty();
                });
            };
            // The store tries again every second.
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            if (written()) wrong += "reported written while the disk is full; ";
            // Finish gives the text for the player as the game closes and leaves the store at
            // work: the retries go on, and Bob is written after this call once the filler is gone.
            const std::string unsaved = store.Finish();
            if (!Contains(unsaved, "1 player could not be saved (Bob): the disk is full.")) {
                wrong += "said '" + unsaved + "' as it closed on a full disk; ";
            }
            std::filesystem::remove(filler);
            bool writtenAtLast = false;
            // Waits up to 100 times 50 ms, 5 seconds in all, against a retry that comes every
            // second.
            for (int tries = 0; tries < 100 && !writtenAtLast; ++tries) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                writtenAtLast = written();
            }
            if (!writtenAtLast) wrong += "not reported written once there was room; ";
            if (const std::string left = store.Finish(); !left.empty()) wrong += "said '" + left + "' with room; ";
        }
        // The store of the block above is closed by now, so Bob is looked up in the file alone. A
        // skipped run has no disk to look at.
        if (!wrong.starts_with("skip: ") && !PlayerStore(file).FindByToken("bob")) wrong += "Bob is not in the file; ";
    });
}
[[maybe_unused]] const bool definedRetry = DefineChild("RetryOnAFullDisk", RetryOnAFullDisk);

TEST(PlayerStoreOnASmallDisk, APlayerIsReportedWrittenAtLastOnlyOnceItIsOnTheDisk) {
    ChildProcess store("RetryOnAFullDisk");
    const std::string wrong = store.ReadReports();
    ASSERT_TRUE(store.EndedWell()) << "the process died; its report, if any: '" << wrong << "'";
    if (wrong.starts_with("skip: ")) GTEST_SKIP() << "no small disk, as " << wrong.substr(6);
    EXPECT_EQ(wrong, "");
}

TEST_F(PlayerStoreTest, ARepairLeavesAPlayersFileAtItsNameAtEveryMoment) {
    std::ofstream(file, std::ios::binary) << std::string(kPageSize, 'x');
    // The watch starts after the junk is in place, so a moment without a file at the name could
    // come from the repair alone. A repair that removed the damaged file before putting the mended
    // one there would fail this test.
    NameWatch watch(folder, file.filename().string());
    {
        PlayerStore store(file);
        ASSERT_EQ(KeptAside().size(), 1u) << "repaired";
    }
    EXPECT_FALSE(watch.EverEmpty());
    EXPECT_TRUE(watch.Taken());
}

TEST_F(PlayerStoreTest, AStoredPlayerIsInTheMainFileAndADamagedLogIsKeptAside) {
    PlayerStore store(file);
    store.Add("Ann", "token");
    store.WaitForWrites();
    const std::filesystem::path copy = folder / "main-only.sqlite";
    std::filesystem::copy_file(file, copy);  // as if the log were lost
    // The copy has no log beside it, so Ann is there only if she had reached the main file by the
    // time WaitForWrites returned.
    EXPECT_EQ(PlayerStore(copy).Players().size(), 1u);

    // A log that an unclean exit left, with a bit flipped in its first frame: the frames after it would be lost.
    const std::filesystem::path other = folder / "Other.sqlite";
    sqlite3* writer = nullptr;
    sqlite3_open(other.c_str(), &writer);
    sqlite3_exec(writer,
                 "PRAGMA journal_mode = WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)",
                 nullptr, nullptr, nullptr);
    // Keeps SQLite from moving the log into the main file and deleting it on close, so the log
    // stays as after an unclean exit.
    sqlite3_db_config(writer, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(writer);
    const std::string log = other.string() + "-wal";
    ASSERT_GT(std::filesystem::file_size(log), 32u);
    std::fstream bytes(log, std::ios::in | std::ios::out | std::ios::binary);
    // A log starts with a header of 32 bytes, and a frame with one of 24, so byte 156 lies 100
    // bytes into the first frame's page. With that frame's checksum broken, SQLite uses nothing of
    // this log.
    bytes.seekp(32 + 24 + 100);
    bytes.put('\x55');
    bytes.close();

    PlayerStore opened(other);
    const std::vector<std::string> notices = opened.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(Contains(notices[0], "its log is damaged"));
    bool kept = false;
    // The log set aside keeps its ending: the name begins with Other.damaged- and ends with
    // .sqlite-wal, so it can be told from a main file.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        kept |= entry.path().filename().string().starts_with("Other.damaged-") &&
                entry.path().filename().string().ends_with(".sqlite-wal");
    }
    EXPECT_TRUE(kept);
    EXPECT_TRUE(PlayerStore(file).TakeNotices().empty()) << "a sound log is nothing to tell";
}

// The store has its file open while the name is emptied or given to another database. Its next
// write must notice, put everybody in a fresh file at the name, and say which of the two happened.
TEST_F(PlayerStoreTest, AFileDeletedOrReplacedWhileTheGameRunsIsWrittenAfreshWithEveryone) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "deleted");
        SetUp();
        {
            PlayerStore store(file);
            ASSERT_EQ(store.SetDataNow(store.Add("Ann", "ann").player.uid, "user_data", Json("bought first")), "");
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
            if (replaced) {
                // Built under another name and then renamed, so what appears at the players'
                // file's name is a complete database that belongs to someone else.
                const std::filesystem::path other = folder / "Other.sqlite";
                sqlite3* writer = nullptr;
                sqlite3_open(other.c_str(), &writer);
                sqlite3_exec(writer, "CREATE TABLE theirs (x)", nullptr, nullptr, nullptr);
                sqlite3_close(writer);
                std::filesystem::rename(other, file);
            }
            ASSERT_EQ(store.SetDataNow(store.Add("Bob", "bob").player.uid, "user_data", Json("bought then")), "");
            store.WaitForWrites();
            const std::vector<std::string> notices = store.TakeNotices();
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_TRUE(Contains(notices[0], replaced ? "was replaced while the game ran" : "was deleted while"));
        }
        PlayerStore again(file);
        ASSERT_EQ(again.Players().size(), 2u);
        EXPECT_EQ(again.Players().front().data["user_data"], Json("bought first"));
        EXPECT_EQ(again.Players().back().data["user_data"], Json("bought then"));
        EXPECT_TRUE(again.FindByToken("ann") && again.FindByToken("bob"));
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("Players.replaced-")) aside.push_back(entry.path());
        }
        EXPECT_EQ(aside.size(), replaced ? 1u : 0u) << "the file that took its place is kept beside it";
    }
}

// In memory a new token counts at once, before the file has it. If the file then refuses the
// change, the former token must work again and the new one must not, both in the running store and
// after the next start.
TEST_F(PlayerStoreTest, ANewTokenRetiresTheFormerOneAtOnceAndGivesItBackWhenItCannotBeWritten) {
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "written" : "refused by the file");
        SetUp();
        const char* works = written ? "renewed" : "former";
        const char* retired = written ? "former" : "renewed";
        const auto expectTokens = [&](const PlayerStore& store, const std::string& uid) {
            EXPECT_TRUE(store.FindByToken(works) && store.FindByToken(works)->uid == uid) << works;
            EXPECT_FALSE(store.FindByToken(retired)) << retired;
        };
        std::string uid;
        {
            PlayerStore store(file);
            uid = store.Add("Ann", "former").player.uid;
            store.WaitForWrites();
            if (!written) {
                // The trigger stands in the way of updates alone, and it is made after Ann's row
                // is written, so her registration succeeds and just the change of token is
                // refused.
                ASSERT_EQ(Run("CREATE TRIGGER jam BEFORE UPDATE ON players BEGIN SELECT RAISE(FAIL, 'jammed'); END"),
                          SQLITE_OK);
            }
            const std::uint64_t ticket = store.SetToken(uid, "renewed");
            EXPECT_FALSE(store.FindByToken("former")) << "before it is written";
            EXPECT_TRUE(store.FindByToken("renewed")) << "before it is written";
            store.WaitForWrites();
            const std::vector<PlayerStore::Outcome> outcomes = store.TakeOutcomes();
            // Other writes have outcomes too, such as Ann's own registration, so the one for the
            // new token is found by its ticket.
            const auto outcome = std::ranges::find(outcomes, ticket, &PlayerStore::Outcome::ticket);
            ASSERT_NE(outcome, outcomes.end());
            EXPECT_EQ(outcome->undone, !written);
            expectTokens(store, uid);
        }
        if (!written) {
            // Dropped before the file is opened again, so that the next start meets the table
            // without a foreign trigger and the check concerns the tokens alone.
            ASSERT_EQ(Run("DROP TRIGGER jam"), SQLITE_OK);
        }
        expectTokens(PlayerStore(file), uid);
    }
}

/// The processor time that this process has used so far, in seconds.
double ProcessorSeconds() {
    rusage used{};
    // RUSAGE_SELF adds up the threads of the process, so work on another thread is counted while
    // the caller sleeps. Time spent in user code and in the kernel are added: 1 s and 250000 µs
    // make 1.25.
    getrusage(RUSAGE_SELF, &used);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(used.ru_utime) + seconds(used.ru_stime);
}

TEST_F(PlayerStoreTest, ARepairThatCannotMakeItsCopyKeepsEveryoneAndIsTriedAgainWithoutSpinning) {
    Fill();
    const std::filesystem::path obstacle = file.string() + ".mending";
    std::vector<std::string> uids;
    {
        PlayerStore store(file);
        for (const SavedPlayer& player : store.Players()) uids.push_back(player.uid);
        // Where the repair would make its copy, a folder that is not for it to remove.
        std::filesystem::create_directories(obstacle / "kept");
        // Junk over the page that holds the sixth player, which the store has read already; another program's change
        // then makes the store read the file again.
        {
            std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
            std::string page(kPageSize, '\0');
            // Starts at the second page, as the first holds the file's header and schema. The read
            // fails at the end of the file, which ends the search with a failed test instead of
            // looping on.
            for (std::int64_t at = kPageSize;; at += kPageSize) {
                bytes.seekg(at);
                ASSERT_TRUE(bytes.read(page.data(), kPageSize)) << "no page holds P5";
                // A first byte of 0x0d marks a leaf of a table, so a page of an index is not taken
                // by mistake. With names up to P21, "P5" is not the beginning of another player's
                // name.
                if (page.find("P5") != std::string::npos && page[0] == 0x0d) {
                    bytes.seekp(at);
                    bytes.write(std::string(kPageSize, 'x').data(), kPageSize);
                    break;
                }
            }
        }
        ASSERT_EQ(Run("PRAGMA user_version = 7"), SQLITE_OK);
        store.SetData(uids[5], "user_data", Json("first change"));
        store.WaitForWrites();
        const std::vector<PlayerStore::Outcome> refused = store.TakeOutcomes();
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].error, "the players' file is damaged");

        // Measures processor time rather than elapsed time: a store that waits between its tries
        // uses next to none, while one that repeats the failing repair in a loop would use up to
        // three seconds.
        const double before = ProcessorSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const double used = ProcessorSeconds() - before;
        fmt::print("the store used {:.3f} s of processor time in 3 idle seconds after a failed repair\n", used);
        EXPECT_LT(used, 0.5) << "spins";

        // Changed while the repair is still blocked, so this change can reach the file just by way
        // of the store's memory. The pause after it leaves time for another try that fails before
        // the way is cleared.
        store.SetData(uids[9], "user_data", Json("second change"));
        store.WaitForWrites();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        std::filesystem::remove_all(obstacle);
        // Once the copy can be made, the store mends the file and writes everyone into it while the game runs on.
        std::set<std::string> writtenAtLast;
        // Everybody's outcome is expected, not just those of the two changed players, as the
        // mended file is written from the start. A set of uids is used so that a player who is
        // told twice is counted once.
        for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             writtenAtLast.size() < uids.size() && std::chrono::steady_clock::now() < giveUp;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            for (const PlayerStore::Outcome& outcome : store.TakeOutcomes()) {
                if (outcome.error.empty()) writtenAtLast.insert(outcome.uid);
            }
        }
        EXPECT_EQ(writtenAtLast.size(), uids.size()) << "not written while the store ran on";
    }
    EXPECT_EQ(KeptAside().size(), 1u) << "the damaged file is kept beside it";
    PlayerStore again(file);
    ASSERT_EQ(again.Players().size(), uids.size());
    for (const std::string& uid : uids) EXPECT_TRUE(again.Find(uid)) << uid;
    ASSERT_TRUE(again.Find(uids[5]) && again.Find(uids[9]));
    EXPECT_EQ(again.Find(uids[5])->data["user_data"], Json("first change"));
    EXPECT_EQ(again.Find(uids[9])->data["user_data"], Json("second change"));
}

// The outcomes are taken after each write while others are still being added, where one could be
// lost or told twice between the two sides. The last wait and take collect what was still under
// way.
TEST(PlayerStoreOutcomes, EveryWriteIsToldOnceWhileTheFrameTakesOutcomesAsTheyCome) {
    constexpr int kWrites = 60'000;
    PlayerStore store;  // in memory, so that outcomes come as fast as they can
    const std::string uid = store.Add("Ann", "ann").player.uid;
    int told = 0;
    const auto take = [&] {
        // The flag adds 1 for a change of data and 0 for others, so the registration of Ann does
        // not count and the sum must be exactly the number of writes.
        for (const PlayerStore::Outcome& outcome : store.TakeOutcomes()) told += outcome.ofData;
    };
    for (int write = 0; write < kWrites; ++write) {
        store.SetData(uid, "user_data", Json(write));
        take();
    }
    store.WaitForWrites();
    take();
    EXPECT_EQ(told, kWrites);
}

TEST_F(PlayerStoreTest, AChangeThatTheFrameWaitsForIsRefusedSoonWhileAnotherProgramHoldsTheFile) {
    PlayerStore store(file);
    const std::string uid = store.Add("Ann", "token").player.uid;
    // Ann's write has to be finished before the other process tries for the lock, which needs the
    // file to exist and the store not to be writing.
    store.WaitForWrites();
    ChildProcess other("HoldThePlayersFile");
    char held = 0;
    // Blocks until the child has tried for the lock, so the measured time below includes neither
    // its start nor its opening of the file.
    ASSERT_EQ(read(other.Reports(), &held, 1), 1);
    ASSERT_EQ(held, 'y');

    const auto start = std::chrono::steady_clock::now();
    const std::string error = store.SetDataNow(uid, "user_data", Json("bought"));
    const double waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    fmt::print("the frame waited {:.1f} ms for a change that the file refused\n", waited);
    EXPECT_EQ(error, "another program is using the players' file");
    // The store promises 100 ms; the rest is room for a busy machine, which a hold of several times that would exceed.
    constexpr double kPromised = 100, kBusyMachine = 200;  // ms
    EXPECT_LT(waited, kPromised + kBusyMachine) << "held the frame";
    EXPECT_FALSE(store.Find(uid)->data.Has("user_data")) << "undone";
    // The child would hold the lock for ever, so it ends here, before the store closes and may
    // need the file.
    other.Kill();
}

// When the folder is moved, the store must follow it to the new place; when it is removed, the
// store must make it again at the old one. In neither case may it touch a file that another game
// has put at the old name.
TEST_F(PlayerStoreTest, AFolderMovedOrGoneUnderTheStoreLosesNobodyAndAnotherAtItsNameIsLeftAlone) {
    const std::filesystem::path moved = ScratchFolder() / "store.moved";
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "gone" : "moved");
        SetUp();
        std::filesystem::remove_all(moved);
        std::vector<std::string> everyone;
        {
            PlayerStore store(file);
            // The token is the same for all of them, which does no harm here, as nobody is looked
            // up by it.
            for (int i = 0; i < kPlayers; ++i)
                everyone.push_back(store.Add(fmt::format("P{}", i), "t").player.nickname);
            store.WaitForWrites();
            if (gone) {
                std::filesystem::remove_all(folder);
            } else {
                std::filesystem::rename(folder, moved);
            }
            ASSERT_EQ(store.SetDataNow(store.Add("After", "after").player.uid, "user_data", Json("bought")), "");
            everyone.push_back("After");
            const std::vector<std::string> notices = store.TakeNotices();
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_TRUE(Contains(notices[0], gone ? fmt::format("The players' folder {} was gone", folder.string())
                                                  : fmt::format("was moved to {}", moved.string())))
                << notices[0];
            // The missing first letter lets both "All 22 players" and "all 22 players" match. The
            // number leaves out After, whose arrival is what made the store notice.
            EXPECT_TRUE(Contains(notices[0], fmt::format("ll {} players", kPlayers))) << "how many: " << notices[0];
            if (!gone) {
                // Another game on a folder made at the name, whose file the store must leave alone.
                std::filesystem::create_directories(folder);
                PlayerStore other(file);
                other.Add("Other", "other");
                other.WaitForWrites();
                ASSERT_EQ(store.SetDataNow(store.Add("Later", "later").player.uid, "user_data", Json("too")), "");
                everyone.push_back("Later");
            }
        }
        // Where the store's players must be now: in the folder made again at the old name, or in
        // the one that was moved.
        const std::filesystem::path theirs = gone ? folder : moved;
        EXPECT_EQ(InOrder(PlayerStore(theirs / file.filename())), everyone);
        EXPECT_EQ(Beside(theirs), std::vector<std::string>{}) << "nothing set aside";
        if (!gone) {
            EXPECT_EQ(InOrder(PlayerStore(file)), std::vector<std::string>{"Other"});
            EXPECT_EQ(Beside(folder), std::vector<std::string>{}) << "nothing set aside";
        }
    }
}

TEST_F(PlayerStoreTest, AConnectionMakesItsFilesInTheFolderThatItWasOpenedInWhereverThatWasMoved) {
    const std::filesystem::path moved = ScratchFolder() / "store.moved";
    // Left by an earlier test it would make the rename below fail, as a folder cannot replace one
    // that has something in it.
    std::filesystem::remove_all(moved);
    const store::FileNames::Folder held(folder);
    store::Database database(held.In("Other.sqlite"), nullptr);
    // A rollback journal, which each write makes by name.
    database.Execute("PRAGMA journal_mode = DELETE; CREATE TABLE t (x)");
    std::filesystem::rename(folder, moved);
    std::filesystem::create_directories(folder);  // another game's, at the name
    // The transaction is left open because in this mode SQLite deletes the journal on commit; the
    // journal can be looked for between the insert and the COMMIT below.
    database.Execute("BEGIN; INSERT INTO t VALUES (1)");
    EXPECT_TRUE(std::filesystem::exists(moved / "Other.sqlite-journal"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Other.sqlite-journal")) << "written into another folder";
    database.Execute("COMMIT");
}

TEST_F(PlayerStoreTest, AGoneFolderThatCannotBeMadeAgainIsSaidSoAndEveryoneIsWrittenOnceItCanBe) {
    {
        PlayerStore store(file);
        store.Add("Ann", "ann");
        store.WaitForWrites();
        std::filesystem::remove_all(folder);
        // A plain file at the folder's name keeps the folder from being made again until the test
        // removes it.
        std::ofstream(folder) << "a file where the folder was";
        EXPECT_EQ(store.SetDataNow(store.Add("Bob", "bob").player.uid, "user_data", Json("refused")),
                  "the players' folder is gone");
        const std::vector<std::string> notices = store.TakeNotices();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_TRUE(Contains(notices[0],
                             fmt::format("The players' folder {} is gone, and cannot be made again", folder.string())))
            << notices[0];
        std::filesystem::remove(folder);
        // Tried again every second; a busy machine may take several.
        const auto cleared = std::chrono::steady_clock::now();
        while (!std::filesystem::exists(file) &&
               std::chrono::steady_clock::now() < cleared + std::chrono::seconds(20)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(std::filesystem::exists(file)) << "not made again while the game ran";
    }
    // Bob is expected although the change of his data was refused: his registration still waited
    // in the store and was written once the folder could be made.
    EXPECT_EQ(InOrder(PlayerStore(file)), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(PlayerStoreTest, AFileDeletedUnderAnIdleStoreIsBackAtItsNameWithinSecondsInTheOrderOfFirstVisits) {
    std::vector<std::string> everyone;
    {
        PlayerStore store(file);
        for (int i = 0; i < kPlayers; ++i) everyone.push_back(store.Add(fmt::format("P{}", i), "t").player.nickname);
        // Visits in the other order, which is not the order of the first visits.
        for (auto player = store.Players().rbegin(); player != store.Players().rend(); ++player) store.Visit(*player);
        store.WaitForWrites();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
        // The store looks every 2 s while nothing is written; a machine that is busy may take a few times that.
        constexpr auto kLooksEvery = std::chrono::seconds(2), kBusyMachine = std::chrono::seconds(18);
        const auto deleted = std::chrono::steady_clock::now();
        while (!std::filesystem::exists(file) &&
               std::chrono::steady_clock::now() < deleted + kLooksEvery + kBusyMachine) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - deleted).count();
        fmt::print("a deleted file was back at its name after {:.2f} s\n", seconds);
        ASSERT_TRUE(std::filesystem::exists(file)) << "not back after " << seconds << " s";
    }
    EXPECT_EQ(InOrder(PlayerStore(file)), everyone);
}

// Checks two things about a fresh file: that its name is flushed into the folder, so that it
// outlasts a power cut, and that putting it over a foreign file leaves no moment without a file at
// the name.
TEST_F(PlayerStoreTest, AFileReplacedUnderTheStoreStandsAtItsNameAtEveryMomentAndEveryFreshFileIsFlushedThere) {
    enum class Change { None, Deleted, Replaced };
    const struct {
        const char* what;
        Change change;
    } cases[] = {{"a start on nothing", Change::None},
                 {"deleted", Change::Deleted},
                 {"a copy put back over it", Change::Replaced}};
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        SetUp();
        // The counter runs on for the whole process, so it is read just before the step concerned
        // and compared afterwards, here and again below.
        std::uint64_t flushes = store::FileNames::FoldersFlushed();
        PlayerStore store(file);
        EXPECT_GT(store::FileNames::FoldersFlushed(), flushes) << "the fresh file's name is flushed into its folder";
        const std::string uid = store.Add("Ann", "ann").player.uid;
        store.WaitForWrites();
        const std::filesystem::path copy = folder / "copy.sqlite";
        std::filesystem::copy_file(file, copy);
        NameWatch watch(folder, file.filename().string());
        if (change == Change::Deleted) std::filesystem::remove(file);
        // A rename replaces the old file in one step, so the test itself leaves no gap for the
        // watch to see. The removal above does leave one, which is why the watch is checked for
        // the replaced file alone.
        if (change == Change::Replaced) std::filesystem::rename(copy, file);
        flushes = store::FileNames::FoldersFlushed();
        ASSERT_EQ(store.SetDataNow(uid, "user_data", Json("bought")), "");
        if (change != Change::None) {
            EXPECT_GT(store::FileNames::FoldersFlushed(), flushes)
                << "the fresh file's name is flushed into its folder";
        }
        if (change == Change::Replaced) {
            EXPECT_FALSE(watch.EverEmpty()) << "no file stood at the name for a while";
            EXPECT_EQ(
                std::ranges::count_if(Beside(folder),
                                      [](const std::string& name) { return name.starts_with("Players.replaced-"); }),
                1)
                << "the copy is kept beside it";
        }
    }
}

}  // namespace
}  // namespace palisk::test
