#include "service/players/PlayerStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "harness/ChildProcess.h"
#include "harness/Harness.h"

namespace palisk::test {
namespace {

constexpr int kPlayers = 22;
constexpr int kPageSize = 4096;  // SQLite's default, which the store keeps

/// Holds the write lock of the case's players' file until it is killed, as another program might.
[[noreturn]] void HoldThePlayersFile(int reports) {
    sqlite3* other = nullptr;
    sqlite3_open((ScratchFolder() / "store" / "Players.sqlite").c_str(), &other);
    const char held = sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
    if (write(reports, &held, 1) != 1) _exit(1);
    for (;;) pause();
}
[[maybe_unused]] const bool defined = DefineChild("HoldThePlayersFile", HoldThePlayersFile);

class PlayerStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }

    /// Players whose data is large enough that a page holds one or two of them.
    void Fill() {
        PlayerStore store(file);
        for (int i = 0; i < kPlayers; ++i) {
            const std::string uid = store.Add(fmt::format("P{}", i), fmt::format("token{}", i)).uid;
            store.SetData(uid, "user_data", Json(std::string(1500, char('a' + i % 26))));
        }
    }
    /// The rows that an independent reader gets one by one, each by itself, from a copy of the file.
    std::set<std::string> ReadableOneByOne() {
        const std::filesystem::path copy = folder / "copy.sqlite";
        std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
        std::set<std::string> names;
        sqlite3* reader = nullptr;
        sqlite3_open(copy.c_str(), &reader);
        sqlite3_exec(reader, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);  // reads a short file
        for (int row = 1; row <= kPlayers; ++row) {
            sqlite3_stmt* one = nullptr;
            const std::string sql = fmt::format("SELECT nickname FROM players WHERE rowid = {}", row);
            if (sqlite3_prepare_v2(reader, sql.c_str(), -1, &one, nullptr) == SQLITE_OK &&
                sqlite3_step(one) == SQLITE_ROW) {
                names.insert(reinterpret_cast<const char*>(sqlite3_column_text(one, 0)));
            }
            sqlite3_finalize(one);
        }
        sqlite3_close(reader);
        std::filesystem::remove(copy);
        return names;
    }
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
    std::vector<std::filesystem::path> KeptAside() {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().filename().string().starts_with("Players.damaged-")) found.push_back(entry.path());
        }
        return found;
    }

    std::filesystem::path folder = ScratchFolder() / "store";
    std::filesystem::path file = folder / "Players.sqlite";
};

TEST_F(PlayerStoreTest, ADamagedFileStartsWithEveryReadablePlayerAndTakesTheNextWrite) {
    // An index whose page is gone cannot be rebuilt in place, so that file is copied too, whole.
    const struct {
        const char* damage;
        bool lostRows;
    } damages[] = {{"index", false}, {"truncated", true}, {"junk", true}};
    for (const auto& [damage, lostRows] : damages) {
        SCOPED_TRACE(damage);
        SetUp();
        Fill();
        std::set<std::string> readable;
        if (damage == std::string_view("index")) {
            // The page's kind, in its first byte, becomes none: the uid index cannot be read, every row can.
            std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
            bytes.seekp((RootPage("sqlite_autoindex_players_1") - 1) * kPageSize);
            bytes.put('\0');
            bytes.close();
            readable = ReadableOneByOne();
            ASSERT_EQ(readable.size(), std::size_t(kPlayers));
        } else if (damage == std::string_view("truncated")) {
            std::filesystem::resize_file(file, std::filesystem::file_size(file) * 6 / 10 / kPageSize * kPageSize);
            readable = ReadableOneByOne();
            ASSERT_GT(readable.size(), 0u);
            ASSERT_LT(readable.size(), std::size_t(kPlayers));
        } else {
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
            EXPECT_EQ(store.SetDataNow(store.Add("Next", "next").uid, "user_data", Json("bought")), "");
        }
        PlayerStore again(file);
        ASSERT_TRUE(again.FindByName("Next"));
        EXPECT_EQ(again.FindByName("Next")->data["user_data"], Json("bought"));
        EXPECT_EQ(again.Players().size(), readable.size() + 1);
        EXPECT_TRUE(again.TakeNotices().empty()) << "mended for good";
    }
}

TEST_F(PlayerStoreTest, AStoredPlayerIsInTheMainFileAndADamagedLogIsKeptAside) {
    PlayerStore store(file);
    store.Add("Ann", "token");
    store.WaitForWrites();
    const std::filesystem::path copy = folder / "main-only.sqlite";
    std::filesystem::copy_file(file, copy);  // as if the log were lost
    EXPECT_EQ(PlayerStore(copy).Players().size(), 1u);

    // A log that an unclean exit left, with a bit flipped in its first frame: the frames after it would be lost.
    const std::filesystem::path other = folder / "Other.sqlite";
    sqlite3* writer = nullptr;
    sqlite3_open(other.c_str(), &writer);
    sqlite3_exec(writer,
                 "PRAGMA journal_mode = WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)",
                 nullptr, nullptr, nullptr);
    sqlite3_db_config(writer, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(writer);
    const std::string log = other.string() + "-wal";
    ASSERT_GT(std::filesystem::file_size(log), 32u);
    std::fstream bytes(log, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(32 + 24 + 100);
    bytes.put('\x55');
    bytes.close();

    PlayerStore opened(other);
    const std::vector<std::string> notices = opened.TakeNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_TRUE(Contains(notices[0], "its log is damaged"));
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        kept |= entry.path().filename().string().starts_with("Other.damaged-") &&
                entry.path().filename().string().ends_with(".sqlite-wal");
    }
    EXPECT_TRUE(kept);
    EXPECT_TRUE(PlayerStore(file).TakeNotices().empty()) << "a sound log is nothing to tell";
}

TEST_F(PlayerStoreTest, AFileDeletedOrReplacedWhileTheGameRunsIsWrittenAfreshWithEveryone) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced" : "deleted");
        SetUp();
        {
            PlayerStore store(file);
            ASSERT_EQ(store.SetDataNow(store.Add("Ann", "ann").uid, "user_data", Json("bought first")), "");
            for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);
            if (replaced) {
                const std::filesystem::path other = folder / "Other.sqlite";
                sqlite3* writer = nullptr;
                sqlite3_open(other.c_str(), &writer);
                sqlite3_exec(writer, "CREATE TABLE theirs (x)", nullptr, nullptr, nullptr);
                sqlite3_close(writer);
                std::filesystem::rename(other, file);
            }
            ASSERT_EQ(store.SetDataNow(store.Add("Bob", "bob").uid, "user_data", Json("bought then")), "");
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

TEST_F(PlayerStoreTest, AChangeThatTheFrameWaitsForIsRefusedSoonWhileAnotherProgramHoldsTheFile) {
    PlayerStore store(file);
    const std::string uid = store.Add("Ann", "token").uid;
    store.WaitForWrites();
    ChildProcess other("HoldThePlayersFile");
    char held = 0;
    ASSERT_EQ(read(other.Reports(), &held, 1), 1);
    ASSERT_EQ(held, 'y');

    const auto start = std::chrono::steady_clock::now();
    const std::string error = store.SetDataNow(uid, "user_data", Json("bought"));
    const double waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    fmt::print("the frame waited {:.1f} ms for a change that the file refused\n", waited);
    EXPECT_EQ(error, "another program is using the players' file");
    EXPECT_LT(waited, 1000) << "held the frame";
    EXPECT_FALSE(store.Find(uid)->data.Has("user_data")) << "undone";
    other.Kill();
}

}  // namespace
}  // namespace palisk::test
