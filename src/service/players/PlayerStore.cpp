#include "service/players/PlayerStore.h"

#include <fmt/core.h>
#include <sqlite3.h>

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "service/players/Nickname.h"
#include "service/players/Secrets.h"

namespace palisk {
namespace {

constexpr int kBusyTimeout = 2000;  // ms to wait for another process that has the file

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

class Statement {
public:
    /// Throws std::runtime_error, as Step does.
    Statement(sqlite3* of, const char* sql) : database(of) {
        if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK) Fail();
    }
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement); }

    void Bind(std::initializer_list<std::string_view> texts) {
        int index = 0;
        for (const std::string_view text : texts) {
            const int result = sqlite3_bind_text(statement, ++index, text.data(), int(text.size()), SQLITE_TRANSIENT);
            if (result != SQLITE_OK) Fail();
        }
    }
    /// To the first parameter.
    void Bind(std::int64_t number) {
        if (sqlite3_bind_int64(statement, 1, number) != SQLITE_OK) Fail();
    }
    /// True while there is a row.
    bool Step() {
        const int result = sqlite3_step(statement);
        if (result != SQLITE_ROW && result != SQLITE_DONE) Fail();
        return result == SQLITE_ROW;
    }
    std::string Text(int column) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        return text ? text : "";
    }
    std::int64_t Integer(int column) { return sqlite3_column_int64(statement, column); }

private:
    [[noreturn]] void Fail() { throw std::runtime_error(sqlite3_errmsg(database)); }

    sqlite3* database;
    sqlite3_stmt* statement = nullptr;
};

template <class Field>
auto* FindBy(auto& players, Field SavedPlayer::*field, const auto& value) {
    const auto found = std::ranges::find(players, value, field);
    return found != players.end() ? &*found : nullptr;
}

}  // namespace

PlayerStore::PlayerStore(const std::filesystem::path& file) : database(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &opened);
    database.reset(opened);
    try {
        if (result != SQLITE_OK) throw std::runtime_error(sqlite3_errstr(result));
        ReadAll();
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(fmt::format("cannot use the players' file {}: {}", file.string(), error.what()));
    }
    writer = std::thread(&PlayerStore::WriteUntilStopped, this);
}

PlayerStore::~PlayerStore() {
    {
        const std::lock_guard lock(mutex);
        stopping = true;
    }
    changed.notify_all();
    writer.join();
}

void PlayerStore::ReadAll() {
    sqlite3_busy_timeout(database.get(), kBusyTimeout);
    const auto execute = [this](const char* sql) {
        if (sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(database.get()));
        }
    };
    execute(kSetUp);
    if (Statement count(database.get(), kHasVisits); count.Step() && count.Integer(0) == 0) execute(kAddVisits);
    std::vector<std::int64_t> damaged;
    for (Statement rows(database.get(), kSelectAll); rows.Step();) {
        std::optional<Json> data = Json::Parse(rows.Text(3));
        if (!data || !data->IsObject()) {
            damaged.push_back(rows.Integer(5));
            continue;
        }
        players.push_back({rows.Text(0), rows.Text(1), rows.Text(2), std::move(*data), rows.Integer(4), ++lastId});
        byToken.emplace(players.back().tokenHash, &players.back());
        lastVisit = std::max(lastVisit, players.back().visit);
    }
    execute(kSetAsideTable);
    if (!damaged.empty()) {
        execute("BEGIN");
        SetAside(damaged);
        execute("COMMIT");
    }
    for (Statement rows(database.get(), kSelectUnreadable); rows.Step();) {
        unreadable.push_back({rows.Text(0), rows.Text(1), rows.Text(2)});
        Log::Warning(
            fmt::format("[PlayerStore] The data of {} could not be read; its row is kept in unreadable_players",
                        unreadable.back().nickname));
    }
}

void PlayerStore::SetAside(const std::vector<std::int64_t>& damagedRows) {
    for (const std::int64_t row : damagedRows) {
        for (const char* sql : {kSetAside, kDeleteRow}) {
            Statement statement(database.get(), sql);
            statement.Bind(row);
            statement.Step();
        }
    }
}

const SavedPlayer* PlayerStore::Find(std::string_view uid) const { return FindBy(players, &SavedPlayer::uid, uid); }

const SavedPlayer* PlayerStore::FindByToken(std::string_view token) const {
    const auto found = byToken.find(Secrets::Hash(token));
    return found != byToken.end() ? found->second : nullptr;
}

const SavedPlayer* PlayerStore::FindById(std::int64_t id) const { return FindBy(players, &SavedPlayer::id, id); }

const SavedPlayer* PlayerStore::FindUnreadable(std::string_view token) const {
    return FindBy(unreadable, &SavedPlayer::tokenHash, Secrets::Hash(token));
}

const SavedPlayer& PlayerStore::StartAfresh(const SavedPlayer& lost) {
    players.push_back({lost.uid, lost.nickname, lost.tokenHash, Json::Object(), 0, ++lastId});
    byToken.emplace(players.back().tokenHash, &players.back());
    const std::string uid = lost.uid;
    std::erase_if(unreadable, [&](const SavedPlayer& each) { return each.uid == uid; });
    ++changes;
    Enqueue(players.back(), false);
    return players.back();
}

const SavedPlayer& PlayerStore::Add(std::string nickname, std::string_view token) {
    for (bool dropped = true; dropped && players.size() >= capacity;) dropped = DropOneNobodyMisses();
    players.push_back({Secrets::NewToken(), std::move(nickname), Secrets::Hash(token), Json::Object(), 0, ++lastId});
    byToken.emplace(players.back().tokenHash, &players.back());
    ++changes;
    Enqueue(players.back(), false);
    return players.back();
}

void PlayerStore::Visit(const SavedPlayer& player) {
    SavedPlayer* visitor = FindBy(players, &SavedPlayer::uid, player.uid);
    if (!visitor) return;
    seated.insert(visitor);
    visitor->visit = ++lastVisit;
    ++changes;
    Enqueue(*visitor, false);
}

bool PlayerStore::DropOneNobodyMisses() {
    const auto missed = [this](const SavedPlayer& player) {
        return !player.data.Members().empty() || seated.contains(&player);
    };
    // The oldest is the one whose latest visit lies furthest back; players that never came, first of all.
    auto oldest = players.end();
    for (auto each = players.begin(); each != players.end(); ++each) {
        if (!missed(*each) && (oldest == players.end() || each->visit < oldest->visit)) oldest = each;
    }
    if (oldest == players.end()) return false;
    {
        const std::lock_guard lock(mutex);
        writes.push_back({*oldest, false, true});
        changed.notify_all();
    }
    Unindex(*oldest);
    players.erase(oldest);
    ++changes;
    return true;
}

void PlayerStore::Unindex(const SavedPlayer& player) {
    const auto found = byToken.find(player.tokenHash);
    if (found != byToken.end() && found->second == &player) byToken.erase(found);
}

void PlayerStore::SetToken(std::string_view uid, std::string_view token) {
    SavedPlayer* player = FindBy(players, &SavedPlayer::uid, uid);
    if (!player) return;
    Unindex(*player);
    player->tokenHash = Secrets::Hash(token);
    byToken.emplace(player->tokenHash, player);
    Enqueue(*player, false);
}

void PlayerStore::SetData(std::string_view uid, std::string_view key, Json value) {
    if (SavedPlayer* player = FindBy(players, &SavedPlayer::uid, uid)) {
        player->data.Set(key, std::move(value));
        return Enqueue(*player, true);
    }
    const std::lock_guard lock(mutex);
    outcomes.push_back({std::string(uid), true, "there is no such player"});
}

std::vector<PlayerStore::Outcome> PlayerStore::TakeOutcomes() {
    const std::lock_guard lock(mutex);
    return std::exchange(outcomes, {});
}

void PlayerStore::WaitForWrites() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return writes.empty(); });
}

void PlayerStore::Enqueue(const SavedPlayer& player, bool ofData) {
    const std::lock_guard lock(mutex);
    writes.push_back({player, ofData});
    changed.notify_all();
}

void PlayerStore::WriteUntilStopped() {
    std::unique_lock lock(mutex);
    while (true) {
        changed.wait(lock, [this] { return stopping || !writes.empty(); });
        if (writes.empty()) return;
        const Write& write = writes.front();  // stays queued, and in place, until it is done
        lock.unlock();
        Outcome outcome{write.player.uid, write.ofData, write.drop ? Drop(write.player) : Commit(write.player)};
        lock.lock();
        // The game asked for no drop, and a row that stays only comes back at the next start.
        if (!write.drop) outcomes.push_back(std::move(outcome));
        writes.pop_front();
        changed.notify_all();
    }
}

std::string PlayerStore::Commit(const SavedPlayer& player) {
    try {
        Statement upsert(database.get(), kUpsert);
        upsert.Bind({player.uid, player.nickname, player.tokenHash, player.data.Dump(), std::to_string(player.visit)});
        upsert.Step();
        return {};
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

std::string PlayerStore::Drop(const SavedPlayer& player) {
    try {
        Statement erase(database.get(), kDelete);
        erase.Bind({player.uid});
        erase.Step();
        return {};
    } catch (const std::runtime_error& error) {
        return error.what();
    }
}

}  // namespace palisk
