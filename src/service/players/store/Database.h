#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace palisk::store {

class Patience;

/// What SQLite refused, with its result code.
class StoreError : public std::runtime_error {
public:
    StoreError(int result, const char* message);
    const int code;  // primary
};

/// Why statements failed: SQLite's primary result code, and what it said, for the log.
struct Failure {
    int code = 0;
    std::string detail;
};

/// Not SQLite's: the folder of the players' file is gone, and cannot be made again.
constexpr int kFolderGone = 0x1000;

/// A file whose pages do not hold together, as opposed to one that may not be read or written at all.
bool IsDamage(int code);
/// A disk, or the user's share of it, that has no room for what is to be written.
bool IsNoRoom(const std::error_code& error);
/// The end of "The game could not save: ...", for a player.
std::string InPlainWords(int code);

/// One connection to an SQLite file, or to a store in memory for an empty path; every connection that the store opens
/// is opened here. With a Patience it waits for another program's lock as that says, and without one it does not wait.
/// Every call throws StoreError where SQLite refuses, but TryExecute. A write that fails for want of room on the disk
/// fails with SQLITE_FULL, whatever SQLite said.
class Database {
public:
    Database(const std::filesystem::path& file, Patience* patience);

    void Execute(const char* sql);
    /// For what helps where it can, such as a pragma, or a rollback after a failure.
    void TryExecute(const char* sql);
    /// Rows that the latest statement changed.
    int Changes() const;
    /// Folds the write-ahead log into the file and empties it, as far as no reader holds it back.
    void Checkpoint();
    /// Whether SQLite opened the file for reading only, as it does one that may not be written.
    bool ReadOnly() const;
    /// As it closes, the connection leaves its log alone, rather than folding it into its file and deleting it.
    void KeepLogOnClose();

private:
    friend class Statement;
    [[noreturn]] void Fail();

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

/// A column's value as SQLite gave it, whatever its type, held after its row has gone.
struct FreeValue {
    void operator()(sqlite3_value* value) const;
};
using Value = std::unique_ptr<sqlite3_value, FreeValue>;
using Row = std::vector<Value>;

class Statement {
public:
    Statement(Database& of, const char* sql);
    Statement(const Statement&) = delete;
    ~Statement();

    void Bind(std::initializer_list<std::string_view> texts);
    /// To the first parameter.
    void Bind(std::int64_t number);
    /// A row kept by Columns, to the first parameters.
    void Bind(const Row& row);
    /// The first `count` columns of the row, as they are.
    Row Columns(int count);
    void Reset();
    /// True while there is a row.
    bool Step();
    std::string Text(int column);
    std::int64_t Integer(int column);

private:
    Database& database;
    sqlite3_stmt* statement = nullptr;
};

}  // namespace palisk::store
