/*
 * Edits the players' file by raw SQL while no game runs, then starts the real game on it and lets
 * two new phones join over a socket. Whatever the edit, both phones must be seated as new players,
 * the game must quit with 0, and both names must then be on disk. The cases differ only in whether
 * the game must also report a foreign layout and set the old file aside.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <vector>

#include "engine/core/Text.h"
#include "faults/PlayersOnDisk.h"
#include "faults/RealGame.h"
#include "phones/SteadyPhone.h"

namespace palisk::test {
namespace {

constexpr std::chrono::seconds kJoinPatience{30};
constexpr std::chrono::seconds kQuitPatience{30};

/// Runs SQL on the players' file as another program would; gives what SQLite said, empty when it took it.
std::string Change(const std::string& sql) {
    sqlite3* other = nullptr;
    sqlite3_open(PlayersFile().c_str(), &other);
    char* error = nullptr;
    // Runs the statements in turn and stops at the first that fails. The message stays null on
    // success, which becomes the empty string that the test asserts; it is copied before SQLite's
    // own buffer is freed.
    sqlite3_exec(other, sql.c_str(), nullptr, nullptr, &error);
    const std::string said = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(other);
    return said;
}

TEST(PlayersFileFromAnotherProgram, NoRowOrLayoutOfItsShutsANewcomerOutOrKeepsTheGameFromSaving) {
    // The megabyte is made in SQL: 1048576 zero bytes give 2097152 hex digits, and each pair
    // becomes one 'a'. CREATE TABLE AS copies columns and rows but no keys, which is how uid loses
    // its uniqueness.
    const struct {
        const char* what;
        const char* sql;  // on a file of three players, P0 to P2
        bool told;        // that the file is not the game's own, and kept aside
    } cases[] = {
        // SHA-256 of the empty token, with which every new phone says hello.
        {"a row with the empty token's hash",
         "UPDATE players SET token_hash = 'e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855' WHERE "
         "nickname = 'P0'",
         false},
        {"a name of a megabyte among the last visitors",
         "UPDATE players SET nickname = replace(hex(zeroblob(1048576)), '00', 'a'), visit = 9 WHERE nickname = 'P1'",
         false},
        {"a players table without uid",
         "ALTER TABLE players RENAME TO theirs; CREATE TABLE players (nickname TEXT, token_hash TEXT, data TEXT)",
         true},
        {"a players table without data",
         "ALTER TABLE players RENAME TO theirs; CREATE TABLE players (uid TEXT PRIMARY KEY, nickname TEXT, token_hash "
         "TEXT)",
         true},
        {"a view named players", "ALTER TABLE players RENAME TO theirs; CREATE VIEW players AS SELECT * FROM theirs",
         true},
        {"a uid without a unique key",
         "CREATE TABLE theirs AS SELECT * FROM players; DROP TABLE players; ALTER TABLE theirs RENAME TO players",
         true},
        {"a trigger that aborts inserts",
         "CREATE TRIGGER jam BEFORE INSERT ON players BEGIN SELECT RAISE(ABORT, 'jammed'); END", true},
    };
    for (const auto& [what, sql, told] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(DataFolder());
        MakePlayers(3);
        ASSERT_EQ(Change(sql), "");

        RealGame game(DataFolder());
        if (!game.WaitToSay("To join", kStartPatience)) {
            ADD_FAILURE() << "the game did not start: " << game.Said();
            // Only this case is given up; the next one builds its folder anew.
            continue;
        }
        std::vector<std::unique_ptr<WireClient>> phones;
        for (const char* nickname : {"Ann", "Bob"}) {
            // The size is read before the push, so Ann's client gets 1 and Bob's gets 2.
            phones.push_back(std::make_unique<WireClient>(game.Port(), int(phones.size()) + 1));
            phones.back()->SetPatience(kJoinPatience);
            const Arrival arrival = Arrive(*phones.back(), {{"code", game.RoomCode()}}, nickname);
            EXPECT_TRUE(arrival.seated) << nickname << " was not seated: " << arrival.refusal;
            EXPECT_FALSE(arrival.token.empty()) << nickname << " was seated as a stored player, not as itself";
        }
        EXPECT_EQ(game.End(kQuitPatience), 0) << game.Said();
        EXPECT_EQ(Contains(game.Said(), "The players' file is not laid out as the game writes it"), told)
            << game.Said();
        // Read only after the game has ended, so this is what a next start would find.
        const std::set<std::string> stored = Stored();
        for (const char* nickname : {"Ann", "Bob"}) EXPECT_TRUE(stored.contains(nickname)) << nickname << " not saved";
        EXPECT_EQ(NamesStarting("Players.other-layout-").size(), told ? 1u : 0u) << "the file is kept aside";
    }
}

}  // namespace
}  // namespace palisk::test
