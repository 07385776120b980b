#include "service/players/store/PlayersTable.h"

#include <optional>
#include <string>

#include "service/players/store/FileNames.h"

namespace palisk::store::PlayersTable {
namespace {

constexpr const char* kSetUp = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = FULL;
    CREATE TABLE IF NOT EXISTS players (
        uid TEXT PRIMARY KEY, nickname TEXT NOT NULL, token_hash TEXT NOT NULL, data TEXT NOT NULL,
        visit INTEGER NOT NULL DEFAULT 0))";
// Files from before visits were counted lack the column.
constexpr const char* kHasVisits = "SELECT count(*) FROM pragma_table_info('players') WHERE name = 'visit'";
constexpr const char* kAddVisits = "ALTER TABLE players ADD COLUMN visit INTEGER NOT NULL DEFAULT 0";
constexpr const char* kSelectAll = "SELECT uid, nickname, token_hash, data, visit, rowid FROM players ORDER BY rowid";
constexpr const char* kUpsert = R"(
    INSERT INTO players (uid, nickname, token_hash, data, visit) VALUES (?1, ?2, ?3, ?4, ?5)
    ON CONFLICT (uid) DO UPDATE SET nickname = ?2, token_hash = ?3, data = ?4, visit = ?5)";
// By the row read at the start, which needs no index, so that a damaged one cannot make a second row for the player.
constexpr const char* kUpdateRow = R"(
    UPDATE players SET nickname = ?2, token_hash = ?3, data = ?4, visit = ?5 WHERE rowid = ?6 AND uid = ?1)";
constexpr const char* kDelete = "DELETE FROM players WHERE uid = ?1";
// A row whose data cannot be read is kept as it was, for a person to look at; its player starts afresh.
constexpr const char* kSetAsideTable = R"(
    CREATE TABLE IF NOT EXISTS unreadable_players (
        uid TEXT, nickname TEXT, token_hash TEXT, data, visit INTEGER, set_aside TEXT DEFAULT CURRENT_TIMESTAMP))";
constexpr const char* kSetAside = R"(
    INSERT INTO unreadable_players (uid, nickname, token_hash, data, visit)
    SELECT uid, nickname, token_hash, data, visit FROM players WHERE rowid = ?1)";
constexpr const char* kDeleteRow = "DELETE FROM players WHERE rowid = ?1";
constexpr const char* kSelectUnreadable = R"(
    SELECT uid, nickname, token_hash FROM unreadable_players
    WHERE uid NOT IN (SELECT uid FROM players) ORDER BY rowid)";

void SetAside(Database& database, const std::vector<std::int64_t>& damagedRows) {
    for (const std::int64_t row : damagedRows) {
        for (const char* sql : {kSetAside, kDeleteRow}) {
            Statement statement(database, sql);
            statement.Bind(row);
            statement.Step();
        }
    }
}

}  // namespace

void Create(Database& database) {
    database.Execute(kSetUp);
    database.Execute(kSetAsideTable);
}

Database MakeEmptyFile(const std::filesystem::path& file, Patience* patience) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::filesystem::remove(FileNames::WithSuffix(file, suffix));
    }
    Database made(file, patience);
    Create(made);
    return made;
}

Read ReadAll(Database& database) {
    database.Execute(kSetUp);
    if (Statement count(database, kHasVisits); count.Step() && count.Integer(0) == 0) database.Execute(kAddVisits);
    Read read;
    std::vector<std::int64_t> damaged;
    for (Statement rows(database, kSelectAll); rows.Step();) {
        std::optional<Json> data = Json::Parse(rows.Text(3));
        if (!data || !data->IsObject()) {
            damaged.push_back(rows.Integer(5));
            continue;
        }
        read.players.push_back(
            {rows.Text(0), rows.Text(1), rows.Text(2), std::move(*data), rows.Integer(4), 0, rows.Integer(5)});
    }
    database.Execute(kSetAsideTable);
    if (!damaged.empty()) {
        database.Execute("BEGIN");
        SetAside(database, damaged);
        database.Execute("COMMIT");
    }
    for (Statement rows(database, kSelectUnreadable); rows.Step();) {
        read.unreadable.push_back({rows.Text(0), rows.Text(1), rows.Text(2)});
    }
    return read;
}

void Put(Database& database, const SavedPlayer& player) {
    if (player.row != 0) {
        Statement update(database, kUpdateRow);
        update.Bind({player.uid, player.nickname, player.tokenHash, player.data.Dump(), std::to_string(player.visit),
                     std::to_string(player.row)});
        update.Step();
        if (database.Changes() > 0) return;
    }
    Statement statement(database, kUpsert);
    statement.Bind({player.uid, player.nickname, player.tokenHash, player.data.Dump(), std::to_string(player.visit)});
    statement.Step();
}

void PutAll(Database& database, const std::vector<SavedPlayer>& players) {
    database.Execute("BEGIN");
    try {
        for (const SavedPlayer& player : players) Put(database, player);
        database.Execute("COMMIT");
    } catch (const StoreError&) {
        database.TryExecute("ROLLBACK");
        throw;
    }
}

void Remove(Database& database, std::string_view uid) {
    Statement erase(database, kDelete);
    erase.Bind({uid});
    erase.Step();
}

}  // namespace palisk::store::PlayersTable
