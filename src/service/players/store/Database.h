#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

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

/// A file whose pages do not hold together, as opposed to one that may not be read or written at all.
bool IsDamage(int code);
/// The end of "The game could not save: ...", for a player.
std::string InPlainWords(int code);

/// One connection to an SQLite file, or to a store in memory for an empty path; every connection that the store opens
/// is opened here. With a Patience it waits for another program's lock as that says, and without one it does not wait.
/// Every call throws StoreError where SQLite refuses, but TryExecute.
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
    /// As it closes, the connection leaves its log alone, rather than folding it into its file and deleting it.
    void KeepLogOnClose();

private:
    friend class Statement;
    [[noreturn]] void Fail();

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

class Statement {
public:
    Statement(Database& of, const char* sql);
    Statement(const Statement&) = delete;
    ~Statement();

    void Bind(std::initializer_list<std::string_view> texts);
    /// To the first parameter.
    void Bind(std::int64_t number);
    /// The columns of another statement's row, as they are, to the first parameters.
    void BindColumns(Statement& row, int count);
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
