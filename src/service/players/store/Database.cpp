#include "service/players/store/Database.h"

#include <sqlite3.h>

#include <cerrno>

#include "service/players/store/Patience.h"

namespace palisk::store {

StoreError::StoreError(int result, const char* message) : std::runtime_error(message), code(result & 0xff) {}

namespace {

/// SQLite's primary code, where a full disk counts as full however SQLite met it: as it grew the shared memory index,
/// say, which it calls a failed read or write.
int Cause(sqlite3* connection, int result) {
    const int primary = result & 0xff;
    const int system = connection ? sqlite3_system_errno(connection) : 0;
    if (primary == SQLITE_IOERR && (system == ENOSPC || system == EDQUOT)) return SQLITE_FULL;
    return primary;
}

}  // namespace

bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

bool IsNoRoom(const std::error_code& error) {
    const std::error_condition cause = error.default_error_condition();
    return cause == std::errc::no_space_on_device || cause == std::error_condition(EDQUOT, std::generic_category());
}

std::string InPlainWords(int code) {
    switch (code) {
        case SQLITE_FULL: return "the disk is full";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return "the players' file is damaged";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH: return "the players' file may not be written";
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return "another program is using the players' file";
        case SQLITE_IOERR: return "the disk failed to write";
        case SQLITE_NOMEM: return "the computer ran out of memory";
        default: return "the players' file refused the change";
    }
}

Database::Database(const std::filesystem::path& file, Patience* patience) : connection(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.empty() ? ":memory:" : file.c_str(), &opened);
    connection.reset(opened);
    if (result != SQLITE_OK) throw StoreError(Cause(opened, result), sqlite3_errstr(result));
    if (patience) sqlite3_busy_handler(opened, &Patience::WhileBusy, patience);
}

void Database::Execute(const char* sql) {
    if (sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
}

void Database::TryExecute(const char* sql) { sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr); }

int Database::Changes() const { return sqlite3_changes(connection.get()); }

void Database::Checkpoint() {
    sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool Database::ReadOnly() const { return sqlite3_db_readonly(connection.get(), "main") == 1; }

void Database::KeepLogOnClose() { sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

void Database::Fail() {
    throw StoreError(Cause(connection.get(), sqlite3_errcode(connection.get())), sqlite3_errmsg(connection.get()));
}

Statement::Statement(Database& of, const char* sql) : database(of) {
    if (sqlite3_prepare_v2(database.connection.get(), sql, -1, &statement, nullptr) != SQLITE_OK) database.Fail();
}

Statement::~Statement() { sqlite3_finalize(statement); }

void Statement::Bind(std::initializer_list<std::string_view> texts) {
    int index = 0;
    for (const std::string_view text : texts) {
        const int result = sqlite3_bind_text(statement, ++index, text.data(), int(text.size()), SQLITE_TRANSIENT);
        if (result != SQLITE_OK) database.Fail();
    }
}

void Statement::Bind(std::int64_t number) {
    if (sqlite3_bind_int64(statement, 1, number) != SQLITE_OK) database.Fail();
}

void FreeValue::operator()(sqlite3_value* value) const { sqlite3_value_free(value); }

void Statement::Bind(const Row& row) {
    for (int column = 0; column < int(row.size()); ++column) {
        if (sqlite3_bind_value(statement, column + 1, row[column].get()) != SQLITE_OK) database.Fail();
    }
}

Row Statement::Columns(int count) {
    Row row;
    for (int column = 0; column < count; ++column) {
        row.emplace_back(sqlite3_value_dup(sqlite3_column_value(statement, column)));
        if (!row.back()) throw StoreError(SQLITE_NOMEM, "no memory for a row");
    }
    return row;
}

void Statement::Reset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool Statement::Step() {
    const int result = sqlite3_step(statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE) database.Fail();
    return result == SQLITE_ROW;
}

std::string Statement::Text(int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? text : "";
}

std::int64_t Statement::Integer(int column) { return sqlite3_column_int64(statement, column); }

}  // namespace palisk::store
