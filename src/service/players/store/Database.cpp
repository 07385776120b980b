/*
 * Wraps SQLite connections and statements, and turns refusals into StoreError with a primary
 * result code. A Database opens through a file layer that is registered at the first opening and
 * hands its work to the system's layer, except for names that lead through a descriptor. A
 * Statement borrows its Database and must be destroyed before it, since sqlite3_close refuses
 * while a statement is left. It is bound, stepped and read, then Reset before it is bound again.
 */
#include "service/players/store/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "service/players/store/FileNames.h"
#include "service/players/store/Patience.h"

namespace palisk::store {

// The low byte of an extended code is its primary code: 778, a failed write, is 0x30A and becomes
// 10, SQLITE_IOERR.
StoreError::StoreError(int result, const char* message) : std::runtime_error(message), code(result & 0xff) {}

namespace {

/// SQLite's primary code, where a full disk counts as full however SQLite met it: as it grew the shared memory index,
/// say, which it calls a failed read or write.
int Cause(sqlite3* connection, int result) {
    const int primary = result & 0xff;
    // There is no connection to ask when SQLite had no memory to make one. The number kept is that
    // of its latest I/O error, so it counts only beside SQLITE_IOERR.
    const int system = connection ? sqlite3_system_errno(connection) : 0;
    if (primary == SQLITE_IOERR && (system == ENOSPC || system == EDQUOT)) return SQLITE_FULL;
    return primary;
}

/// The system's own file layer, but for one thing: a name that leads through a folder's descriptor, as the store gives
/// the players' file (FileNames::Folder), is used as it stands. The system's layer would resolve the links in it, and
/// so turn it back into the folder's name as it was, which another folder may have taken since; the file, its logs, its
/// shared memory index and the syncs of its folder must all be in the folder that the store holds.
class InTheHeldFolder {
public:
    static const char* Name() {
        // Static, because SQLite keeps a pointer to the registered structure and its name for as
        // long as connections use them.
        static InTheHeldFolder registered;
        return registered.ours.zName;
    }

private:
    InTheHeldFolder() {
        sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
        // The version tells SQLite which fields exist; this class fills none beyond version 3.
        ours.iVersion = std::min(system->iVersion, 3);
        // SQLite reserves this many bytes for each file, and the system's xOpen fills them, so the
        // size must be the system's own.
        ours.szOsFile = system->szOsFile;
        ours.mxPathname = system->mxPathname;
        ours.zName = "palisk-held-folder";
        ours.pAppData = system;
        // Lambdas without captures serve as C function pointers, so the system's layer is found
        // through pAppData. It is passed its own structure, not ours, because it may read its own
        // pAppData.
        ours.xOpen = [](sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
            return Of(vfs)->xOpen(Of(vfs), name, file, flags, outFlags);
        };
        ours.xDelete = [](sqlite3_vfs* vfs, const char* name, int syncFolder) {
            return Of(vfs)->xDelete(Of(vfs), name, syncFolder);
        };
        ours.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* result) {
            return Of(vfs)->xAccess(Of(vfs), name, flags, result);
        };
        ours.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size, char* full) {
            if (!std::string_view(name).starts_with(FileNames::kThroughADescriptor)) {
                return Of(vfs)->xFullPathname(Of(vfs), name, size, full);
            }
            // The size counts the closing zero: with 512 bytes, a name of 511 characters fits and
            // one of 512 is refused.
            if (std::strlen(name) >= std::size_t(size)) return SQLITE_CANTOPEN;
            std::strcpy(full, name);
            return SQLITE_OK;
        };
        ours.xDlOpen = [](sqlite3_vfs* vfs, const char* name) { return Of(vfs)->xDlOpen(Of(vfs), name); };
        ours.xDlError = [](sqlite3_vfs* vfs, int size, char* message) { Of(vfs)->xDlError(Of(vfs), size, message); };
        ours.xDlSym = [](sqlite3_vfs* vfs, void* library, const char* symbol) {
            return Of(vfs)->xDlSym(Of(vfs), library, symbol);
        };
        ours.xDlClose = [](sqlite3_vfs* vfs, void* library) { Of(vfs)->xDlClose(Of(vfs), library); };
        ours.xRandomness = [](sqlite3_vfs* vfs, int size, char* bytes) {
            return Of(vfs)->xRandomness(Of(vfs), size, bytes);
        };
        ours.xSleep = [](sqlite3_vfs* vfs, int microseconds) { return Of(vfs)->xSleep(Of(vfs), microseconds); };
        ours.xCurrentTime = [](sqlite3_vfs* vfs, double* now) { return Of(vfs)->xCurrentTime(Of(vfs), now); };
        ours.xGetLastError = [](sqlite3_vfs* vfs, int size, char* message) {
            return Of(vfs)->xGetLastError(Of(vfs), size, message);
        };
        // A system layer of a lower version does not have these fields, so there would be nothing
        // to forward to.
        if (ours.iVersion >= 2) {
            ours.xCurrentTimeInt64 = [](sqlite3_vfs* vfs, sqlite3_int64* now) {
                return Of(vfs)->xCurrentTimeInt64(Of(vfs), now);
            };
        }
        if (ours.iVersion >= 3) {
            ours.xSetSystemCall = [](sqlite3_vfs* vfs, const char* name, sqlite3_syscall_ptr call) {
                return Of(vfs)->xSetSystemCall(Of(vfs), name, call);
            };
            ours.xGetSystemCall = [](sqlite3_vfs* vfs, const char* name) {
                return Of(vfs)->xGetSystemCall(Of(vfs), name);
            };
            ours.xNextSystemCall = [](sqlite3_vfs* vfs, const char* name) {
                return Of(vfs)->xNextSystemCall(Of(vfs), name);
            };
        }
        // The 0 leaves the system's layer as the default; a connection gets this one only by
        // asking for its name.
        sqlite3_vfs_register(&ours, 0);
    }
    static sqlite3_vfs* Of(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }

    sqlite3_vfs ours{};
};

}  // namespace

bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

bool IsNoRoom(const std::error_code& error) {
    const std::error_condition cause = error.default_error_condition();
    // EDQUOT has no name in std::errc, so it is compared by its number in the generic category.
    return cause == std::errc::no_space_on_device || cause == std::error_condition(EDQUOT, std::generic_category());
}

// Expects a primary code, as StoreError holds; an extended one such as 778 would get the default
// words.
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
        case kFolderGone: return "the players' folder is gone";
        default: return "the players' file refused the change";
    }
}

Database::Database(const std::filesystem::path& file, Patience* patience) : connection(nullptr, sqlite3_close) {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(file.empty() ? ":memory:" : file.c_str(), &opened,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, InTheHeldFolder::Name());
    // SQLite usually gives a connection even when opening fails, so it is owned before the throw
    // and closed by it.
    connection.reset(opened);
    if (result != SQLITE_OK) throw StoreError(Cause(opened, result), sqlite3_errstr(result));
    // SQLite keeps the bare pointer, so the Patience must outlive the connection.
    if (patience) sqlite3_busy_handler(opened, &Patience::WhileBusy, patience);
}

void Database::Execute(const char* sql) {
    if (sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail();
}

void Database::TryExecute(const char* sql) { sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr); }

// Only INSERT, UPDATE and DELETE set this number; after a COMMIT it still tells of the change
// before.
int Database::Changes() const { return sqlite3_changes(connection.get()); }

void Database::Checkpoint() {
    // This mode calls the busy handler while another connection is in the way, so with a Patience
    // it can wait.
    sqlite3_wal_checkpoint_v2(connection.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

bool Database::ReadOnly() const { return sqlite3_db_readonly(connection.get(), "main") == 1; }

void Database::KeepLogOnClose() { sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

// Reads the connection's latest error, so it must run before another call on that connection
// replaces it.
void Database::Fail() {
    throw StoreError(Cause(connection.get(), sqlite3_errcode(connection.get())), sqlite3_errmsg(connection.get()));
}

Statement::Statement(Database& of, const char* sql) : database(of) {
    // Compiles only the first statement of the text.
    if (sqlite3_prepare_v2(database.connection.get(), sql, -1, &statement, nullptr) != SQLITE_OK) database.Fail();
}

Statement::~Statement() { sqlite3_finalize(statement); }

void Statement::Bind(std::initializer_list<std::string_view> texts) {
    int index = 0;
    for (const std::string_view text : texts) {
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the views need
        // not outlive this call.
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
        // The column's own value lasts only until the next step or reset; the duplicate belongs to
        // the Row and keeps its type.
        row.emplace_back(sqlite3_value_dup(sqlite3_column_value(statement, column)));
        if (!row.back()) throw StoreError(SQLITE_NOMEM, "no memory for a row");
    }
    return row;
}

void Statement::Reset() {
    sqlite3_reset(statement);
    // A reset alone keeps the old bindings; clearing them makes a parameter that is not bound
    // again NULL.
    sqlite3_clear_bindings(statement);
}

bool Statement::Step() {
    const int result = sqlite3_step(statement);
    // Anything but a row or the end throws, so false means that the statement ran to its end.
    if (result != SQLITE_ROW && result != SQLITE_DONE) database.Fail();
    return result == SQLITE_ROW;
}

std::string Statement::Text(int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // SQLite gives a null pointer for a NULL column, which a std::string cannot be made from.
    return text ? text : "";
}

std::int64_t Statement::Integer(int column) { return sqlite3_column_int64(statement, column); }

}  // namespace palisk::store
