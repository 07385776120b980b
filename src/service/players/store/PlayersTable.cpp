#include "service/players/store/PlayersTable.h"

#include <fmt/format.h>

#include <cctype>
#include <optional>
#include <string>
#include <utility>

#include "service/players/Nickname.h"
#include "service/players/store/FileNames.h"

namespace palisk::store::PlayersTable {
namespace {

constexpr const char* kJournal = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL";
constexpr const char* kPlayersTable = R"(
    CREATE TABLE IF NOT EXISTS players (
        uid TEXT PRIMARY KEY, nickname TEXT NOT NULL, token_hash TEXT NOT NULL, data TEXT NOT NULL,
        visit INTEGER NOT NULL DEFAULT 0))";
// Files from before visits were counted lack the column.
constexpr const char* kHasVisits = "SELECT count(*) FROM pragma_table_info('players') WHERE name = 'visit'";
constexpr const char* kVisitColumn = "visit INTEGER NOT NULL DEFAULT 0";
constexpr const char* kAddVisits = "ALTER TABLE players ADD COLUMN visit INTEGER NOT NULL DEFAULT 0";
// What the file holds but SQLite's own, whose names no other may take.
constexpr const char* kSchema = R"(
    SELECT type, name, coalesce(sql, '') FROM sqlite_schema WHERE name NOT LIKE 'sqlite\_%' ESCAPE '\')";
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

void SetUp(Database& database) {
    database.Execute(kJournal);
    database.Execute(kPlayersTable);
}

/// A table's statement as SQLite keeps it, in a form that only differs where the table does: in small letters, without
/// "if not exists", and with a space only where it parts two words.
std::string Layout(std::string_view sql) {
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    std::string layout;
    bool spaced = false;
    for (const char c : sql) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            spaced = true;
            continue;
        }
        if (std::exchange(spaced, false) && !layout.empty() && word(layout.back()) && word(c)) layout += ' ';
        layout += char(std::tolower(static_cast<unsigned char>(c)));
    }
    constexpr std::string_view kIfNotExists = " if not exists";
    if (const std::size_t at = layout.find(kIfNotExists); at != std::string::npos)
        layout.erase(at, kIfNotExists.size());
    return layout;
}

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
    SetUp(database);
    database.Execute(kSetAsideTable);
}

std::optional<std::string> Unlike(Database& database) {
    const std::string players = Layout(kPlayersTable);
    std::string beforeVisits = players;
    beforeVisits.erase(beforeVisits.find("," + Layout(kVisitColumn)), Layout(kVisitColumn).size() + 1);
    const std::string setAside = Layout(kSetAsideTable);
    for (Statement schema(database, kSchema); schema.Step();) {
        const std::string type = schema.Text(0), name = schema.Text(1), sql = schema.Text(2);
        // Its statement names its kind and itself, in whatever case SQLite would take it in.
        const std::string layout = Layout(sql);
        if (layout == players || layout == beforeVisits || layout == setAside) continue;
        // Cut, as another program's statement may be of any length.
        constexpr std::size_t kShown = 200;
        return fmt::format("it holds the {} {} as {}{}", type, name, sql.substr(0, kShown),
                           sql.size() > kShown ? "..." : "");
    }
    return std::nullopt;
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
    SetUp(database);
    if (Statement count(database, kHasVisits); count.Step() && count.Integer(0) == 0) database.Execute(kAddVisits);
    Read read;
    std::vector<std::int64_t> damaged;
    for (Statement rows(database, kSelectAll); rows.Step();) {
        std::optional<Json> data = Json::Parse(rows.Text(3));
        std::string nickname = Nickname::Clean(rows.Text(1));
        if (!data || !data->IsObject() || nickname.empty()) {
            damaged.push_back(rows.Integer(5));
            continue;
        }
        read.players.push_back(
            {rows.Text(0), std::move(nickname), rows.Text(2), std::move(*data), rows.Integer(4), 0, rows.Integer(5)});
    }
    database.Execute(kSetAsideTable);
    if (!damaged.empty()) {
        database.Execute("BEGIN");
        SetAside(database, damaged);
        database.Execute("COMMIT");
    }
    for (Statement rows(database, kSelectUnreadable); rows.Step();) {
        // Started afresh under that name, which is then shown.
        std::string nickname = Nickname::Clean(rows.Text(1));
        if (!nickname.empty()) read.unreadable.push_back({rows.Text(0), std::move(nickname), rows.Text(2)});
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
