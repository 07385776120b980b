#include "service/players/PlayerStore.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <limits>
#include <ranges>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "service/players/Nickname.h"
#include "service/players/Secrets.h"

namespace palisk {
namespace {

constexpr int kBusyTimeout = 2000;  // ms to wait for another process that has the file
// A write waits this long for another program's lock, unless the frame waits for it (kLongestHold).
constexpr std::chrono::milliseconds kBusyWait{kBusyTimeout};
constexpr std::chrono::milliseconds kBusyNap{1};
constexpr std::chrono::seconds kRetryInterval{1};  // between tries to write the players whose write failed
// Reads that look past a damaged page for the rows beyond it, at most. Each doubles the step or halves the gap, so a
// page costs some 2 log2(rows) of them; the cap only stops a file that is damaged everywhere.
constexpr int kMostProbes = 100'000;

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
constexpr const char* kSelectFrom = R"(
    SELECT uid, nickname, token_hash, data, visit, rowid FROM players WHERE rowid > ?1 ORDER BY rowid)";
constexpr const char* kSelectFromUnvisited = R"(
    SELECT uid, nickname, token_hash, data, 0, rowid FROM players WHERE rowid > ?1 ORDER BY rowid)";
constexpr const char* kSelectOne = "SELECT uid, nickname, token_hash, data, visit, rowid FROM players WHERE rowid = ?1";
// Of two rows for one uid, as a damaged index lets a write add, the later is the one written last.
constexpr const char* kInsertRow = R"(
    INSERT OR REPLACE INTO players (uid, nickname, token_hash, data, visit) VALUES (?1, ?2, ?3, ?4, ?5))";
constexpr const char* kSelectSetAside =
    "SELECT uid, nickname, token_hash, data, visit, set_aside FROM unreadable_players";
constexpr const char* kInsertSetAside = R"(
    INSERT INTO unreadable_players (uid, nickname, token_hash, data, visit, set_aside) VALUES (?1, ?2, ?3, ?4, ?5, ?6))";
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

/// What SQLite refused, with its result code.
class StoreError : public std::runtime_error {
public:
    StoreError(int result, const char* message) : std::runtime_error(message), code(result & 0xff) {}
    const int code;  // primary
};

/// A file whose pages do not hold together, as opposed to one that may not be read or written at all.
bool IsDamage(int code) { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB; }

/// The end of "The game could not save: ...", for a player.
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

void Execute(sqlite3* database, const char* sql) {
    if (sqlite3_exec(database, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        throw StoreError(sqlite3_errcode(database), sqlite3_errmsg(database));
    }
}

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
    /// The columns of another statement's row, as they are, to the first parameters.
    void BindColumns(Statement& row, int count) {
        for (int column = 0; column < count; ++column) {
            if (sqlite3_bind_value(statement, column + 1, sqlite3_column_value(row.statement, column)) != SQLITE_OK) {
                Fail();
            }
        }
    }
    void Reset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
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
    [[noreturn]] void Fail() { throw StoreError(sqlite3_errcode(database), sqlite3_errmsg(database)); }

    sqlite3* database;
    sqlite3_stmt* statement = nullptr;
};

template <class Field>
auto* FindBy(auto& players, Field SavedPlayer::*field, const auto& value) {
    const auto found = std::ranges::find(players, value, field);
    return found != players.end() ? &*found : nullptr;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    return file.string() + std::string(suffix);
}

/// Beside `file`, a name that says when it was put there, which no file has yet: Players.damaged-20250314-093012.sqlite
std::filesystem::path DatedName(const std::filesystem::path& file, std::string_view why = "damaged") {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    for (int again = 1;; ++again) {
        const std::string count = again > 1 ? fmt::format("-{}", again) : "";
        std::filesystem::path name = file;
        name.replace_filename(
            fmt::format("{}.{}-{}{}{}", file.stem().string(), why, stamp, count, file.extension().string()));
        const auto free = [&](const char* suffix) {
            return !std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(name, suffix)));
        };
        if (free("") && free("-wal") && free("-shm") && free("-journal")) return name;
    }
}

/// An empty store at `file`, with its tables, in place of whatever a try before left there.
std::unique_ptr<sqlite3, int (*)(sqlite3*)> MakeEmptyStore(const std::filesystem::path& file) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(WithSuffix(file, suffix));
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(file.c_str(), &opened);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> made(opened, sqlite3_close);
    if (result != SQLITE_OK) throw StoreError(result, sqlite3_errstr(result));
    Execute(made.get(), kSetUp);
    Execute(made.get(), kSetAsideTable);
    return made;
}

/// The log and journal of `file` go with it to `aside`, lest they be applied to a file that takes its name; the shared
/// memory index is only ever the open connections', and goes.
void MoveItsLogs(const std::filesystem::path& file, const std::filesystem::path& aside) {
    for (const char* suffix : {"-wal", "-journal"}) {
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(file, suffix)))) {
            std::filesystem::rename(WithSuffix(file, suffix), WithSuffix(aside, suffix));
        }
    }
    std::error_code ignored;
    std::filesystem::remove(WithSuffix(file, "-shm"), ignored);
}

void FlushFolder(const std::filesystem::path& folder) {
    const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) return;
    fsync(file);
    close(file);
}

/// The smallest page there is; a file of the store holds its schema and the players' table in pages of their own.
constexpr std::uintmax_t kSmallestPage = 512;

/// Whether a regular file is too short to be a store with its schema: shorter than its first page, or than the
/// smallest page when it has no header to say.
bool TooShort(const std::filesystem::path& file, std::uintmax_t size) {
    constexpr std::size_t kHeader = 100;
    if (size < kHeader) return true;
    std::ifstream in(file, std::ios::binary);
    char header[kHeader] = {};
    in.read(header, kHeader);
    if (!in || std::memcmp(header, "SQLite format 3", 16) != 0) return size < kSmallestPage;
    const unsigned pageSize =
        unsigned(static_cast<unsigned char>(header[16])) << 8 | static_cast<unsigned char>(header[17]);
    return size < (pageSize == 1 ? 65536u : std::max<std::uintmax_t>(pageSize, kSmallestPage));
}

/// What stands at one of the store's names where SQLite needs a file of its own, in words for the big screen ("a
/// folder"); empty for nothing, or for what may be used. `main` for the players' file, which may be a link to a file.
std::string Unusable(const std::filesystem::path& name, bool main) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status own = fs::symlink_status(name, error);
    if (!fs::exists(own)) return {};
    if (fs::is_symlink(own)) {
        const fs::file_status target = fs::status(name, error);
        if (error.value() == ELOOP) return "a link that leads round in a circle";
        if (!fs::exists(target)) return "a link that leads nowhere";
        if (!main) return "a link";
        if (fs::is_directory(target)) return "a link to a folder";
        if (!fs::is_regular_file(target)) return "a link to a device";
    } else if (fs::is_directory(own)) {
        return "a folder";
    } else if (!fs::is_regular_file(own)) {
        return "not a file";
    }
    if (!main) return {};
    const std::uintmax_t size = fs::file_size(name, error);
    return !error && TooShort(name, size) ? fmt::format("a file of {} bytes, too short to hold any players", size)
                                          : std::string();
}

std::uint32_t BigEndian(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
}

/// The running checksum of the write-ahead log: over pairs of 32-bit words, in the byte order its magic number names.
struct LogChecksum {
    bool bigEndian;
    std::uint32_t first = 0, second = 0;

    void Add(const unsigned char* bytes, std::size_t size) {
        for (std::size_t at = 0; at + 8 <= size; at += 8) {
            first += Word(bytes + at) + second;
            second += Word(bytes + at + 4) + first;
        }
    }
    std::uint32_t Word(const unsigned char* bytes) const {
        if (bigEndian) return BigEndian(bytes);
        return std::uint32_t(bytes[3]) << 24 | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[1]) << 8 | bytes[0];
    }
    bool Matches(const unsigned char* stored) const {
        return BigEndian(stored) == first && BigEndian(stored + 4) == second;
    }
};

/// Whether SQLite would drop frames of the latest transactions from this write-ahead log. It applies frames up to the
/// first that does not check, and takes the rest for leftovers. Leftovers of an earlier round through the log carry
/// other salts; a frame with this round's salts after one that failed is a transaction lost to damage. So is a header
/// that fails, when there are frames behind it.
bool LosesFrames(const std::string& log) {
    constexpr std::size_t kHeader = 32, kFrameHeader = 24;
    const auto* bytes = reinterpret_cast<const unsigned char*>(log.data());
    if (log.size() < kHeader) return false;  // torn before its first frame: nothing was committed
    const std::uint32_t magic = BigEndian(bytes);
    const std::uint32_t pageSize = BigEndian(bytes + 8);
    const bool sizeFits = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
    LogChecksum checksum{(magic & 1) != 0};
    checksum.Add(bytes, kHeader - 8);
    if ((magic & ~1u) != 0x377f0682 || !sizeFits || !checksum.Matches(bytes + kHeader - 8)) {
        return log.size() >= kHeader + kFrameHeader + 512;  // a frame of the smallest page is there
    }
    const std::size_t frameSize = kFrameHeader + pageSize;
    const auto sameRound = [&](const unsigned char* frame) { return std::memcmp(frame + 8, bytes + 16, 8) == 0; };
    std::size_t at = kHeader;
    for (; at + frameSize <= log.size(); at += frameSize) {
        const unsigned char* frame = bytes + at;
        if (!sameRound(frame) || BigEndian(frame) == 0) break;
        checksum.Add(frame, 8);
        checksum.Add(frame + kFrameHeader, pageSize);
        if (!checksum.Matches(frame + 16)) break;
    }
    for (at += frameSize; at + frameSize <= log.size(); at += frameSize) {
        if (sameRound(bytes + at)) return true;
    }
    return false;
}

}  // namespace

PlayerStore::PlayerStore(const std::filesystem::path& file) : path(file), database(nullptr, sqlite3_close) {
    try {
        ClearTheNames();
        KeepDamagedLog();
        Open();
        try {
            if (!Mend(true)) ReadAll();
        } catch (const StoreError& error) {
            if (path.empty() || !IsDamage(error.code)) throw;
            // The file passed its check but a page broke as it was read.
            Salvage(true);
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("cannot use the players' file {}: {}", file.string(), error.what()));
    }
    for (const SavedPlayer& player : players) Keep(player);
    opened = IdentityAtPath();
    sqlite3_busy_handler(database.get(), &PlayerStore::WhileBusy, this);
    writer = std::thread(&PlayerStore::WriteUntilStopped, this);
}

void PlayerStore::ClearTheNames() {
    if (path.empty()) return;
    namespace fs = std::filesystem;
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path name = WithSuffix(path, suffix);
        const std::string what = Unusable(name, false);
        if (what.empty()) continue;
        const fs::path aside = WithSuffix(DatedName(path), suffix);
        fs::rename(name, aside);
        Notice(fmt::format("{} beside the players' file is {}; it is kept as {}, and every player is kept.",
                           name.filename().string(), what, aside.filename().string()),
               fmt::format("[PlayerStore] {} is {}; it is moved to {}", name.string(), what, aside.string()));
    }
    if (const std::string what = Unusable(path, true); !what.empty()) {
        const fs::path aside = DatedName(path);
        fs::rename(path, aside);
        MoveItsLogs(path, aside);
        Notice(fmt::format("The players' file is {}, so a fresh one is started; it is kept as {}.", what,
                           aside.filename().string()),
               fmt::format("[PlayerStore] {} is {}; it is moved to {}, and a fresh file started", path.string(), what,
                           aside.string()));
    }
    // A store that is made where it is found could be cut short by a crash; so it is made whole beside, then moved.
    if (fs::exists(fs::symlink_status(path)) || fs::exists(fs::symlink_status(WithSuffix(path, "-wal")))) return;
    const fs::path fresh = WithSuffix(path, ".new");
    MakeEmptyStore(fresh);
    fs::rename(fresh, path);
    FlushFolder(path.parent_path().empty() ? "." : path.parent_path());
}

void PlayerStore::Open() {
    sqlite3* opened = nullptr;
    const int result = sqlite3_open(path.empty() ? ":memory:" : path.c_str(), &opened);
    database.reset(opened);
    if (result != SQLITE_OK) throw StoreError(result, sqlite3_errstr(result));
    sqlite3_busy_timeout(database.get(), kBusyTimeout);
}

void PlayerStore::KeepDamagedLog() {
    if (path.empty()) return;
    const std::filesystem::path log = WithSuffix(path, "-wal");
    std::ifstream in(log, std::ios::binary);
    if (!in) return;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!LosesFrames(bytes)) return;
    const std::filesystem::path aside = WithSuffix(DatedName(path), "-wal");
    // A copy for a person to look at, if there is room: SQLite changes the log itself as it opens the file.
    std::error_code error;
    std::filesystem::copy_file(log, aside, error);
    const std::string lost =
        "The players' file was not closed properly and its log is damaged, so the latest changes may be lost.";
    if (!error) {
        Notice(fmt::format("{} The log is kept as {}, beside it.", lost, aside.filename().string()),
               fmt::format("[PlayerStore] {} does not check throughout; it is copied to {}", log.string(),
                           aside.string()));
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(aside, ignored);
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(log, unknown);
    const bool full = error == std::errc::no_space_on_device ||
                      (!unknown && std::filesystem::space(log.parent_path(), unknown).available < size && !unknown);
    Notice(fmt::format("{} The log could not be kept for a person to look at, as {}.", lost,
                       full ? "the disk is full" : "it could not be copied"),
           fmt::format("[PlayerStore] {} does not check throughout, and cannot be copied to {}: {}", log.string(),
                       aside.string(), error.message()));
}

bool PlayerStore::Mend(bool reading) {
    if (path.empty()) return false;
    const auto problems = [this] {
        std::vector<std::string> found;
        try {
            for (Statement check(database.get(), "PRAGMA integrity_check"); check.Step();)
                found.push_back(check.Text(0));
        } catch (const StoreError& error) {
            if (!IsDamage(error.code)) throw;
            found.push_back(error.what());
        }
        if (found == std::vector<std::string>{"ok"}) found.clear();
        return found;
    };
    const std::vector<std::string> first = problems();
    if (first.empty()) return false;
    Notice({}, fmt::format("[PlayerStore] {} is damaged: {}", path.string(), first.front()));
    // Where only indexes are damaged, the rows rebuild them; unless the damage let a second row for a player in, which
    // the copy settles.
    try {
        Execute(database.get(), "REINDEX");
        if (problems().empty()) {
            Notice({}, fmt::format("[PlayerStore] The indexes of {} are rebuilt; every row is kept", path.string()));
            if (reading) ReadAll();
            return true;
        }
    } catch (const StoreError& error) {
        if (!IsDamage(error.code) && error.code != SQLITE_CONSTRAINT) throw;
    }
    Salvage(reading);
    return true;
}

void PlayerStore::Salvage(bool reading) {
    const std::filesystem::path fresh = WithSuffix(path, ".mending");
    std::size_t kept = 0;
    // Else a file shorter than its header says is refused whole, rather than read as far as it goes.
    sqlite3_exec(database.get(), "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    {
        const std::unique_ptr<sqlite3, int (*)(sqlite3*)> into = MakeEmptyStore(fresh);
        Execute(into.get(), "BEGIN");
        Statement insert(into.get(), kInsertRow);
        std::size_t copied = 0;
        const auto copy = [&](Statement& row) {
            insert.BindColumns(row, 5);
            insert.Step();
            insert.Reset();
            ++copied;
        };
        // Reads on from `after`, and gives whether the next row, or the end, could be reached.
        std::int64_t after = 0;
        int probes = 0;
        bool visits = true;
        const auto readsOn = [&](std::int64_t from, bool keep) {
            ++probes;
            for (;;) {
                try {
                    Statement rows(database.get(), visits ? kSelectFrom : kSelectFromUnvisited);
                    rows.Bind(from);
                    if (!keep) {
                        rows.Step();
                        return true;
                    }
                    for (after = from; rows.Step(); after = rows.Integer(5)) copy(rows);
                    return true;
                } catch (const StoreError& error) {
                    if (IsDamage(error.code)) return false;
                    if (!std::exchange(visits, false)) throw;  // else try again without, as in a file from before
                }
            }
        };
        try {
            while (probes < kMostProbes && !readsOn(after, true)) {
                // The page that holds the row after `after` is damaged: find the first rowid past it where reading
                // goes on, by doubling steps and then halving the gap.
                std::int64_t unreadable = after, step = 1, readable = 0;
                constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
                while (probes < kMostProbes) {
                    const std::int64_t probe = after > kLast - step ? kLast : after + step;
                    if (readsOn(probe, false)) {
                        readable = probe;
                        break;
                    }
                    unreadable = probe;
                    if (probe == kLast) break;
                    // Not past the last rowid, which the probes reach in a file that is damaged to its end.
                    step = step > kLast / 2 ? kLast : step * 2;
                }
                if (readable == 0) break;
                while (readable - unreadable > 1 && probes < kMostProbes) {
                    const std::int64_t middle = unreadable + (readable - unreadable) / 2;
                    (readsOn(middle, false) ? readable : unreadable) = middle;
                }
                try {
                    Statement one(database.get(), kSelectOne);
                    one.Bind(readable);
                    if (one.Step()) copy(one);
                } catch (const StoreError& error) {
                    if (!IsDamage(error.code)) throw;
                }
                after = readable;
            }
        } catch (const StoreError& error) {
            if (!IsDamage(error.code)) throw;  // such as no players table at all, which leaves nobody to keep
        }
        // The rows set aside earlier stay set aside, as far as they can be read.
        try {
            Statement setAside(into.get(), kInsertSetAside);
            for (Statement rows(database.get(), kSelectSetAside); rows.Step();) {
                setAside.BindColumns(rows, 6);
                setAside.Step();
                setAside.Reset();
            }
        } catch (const StoreError&) {
        }
        Execute(into.get(), "COMMIT");
        Statement count(into.get(), "SELECT count(*) FROM players");
        kept = count.Step() ? std::size_t(count.Integer(0)) : copied;
        if (kept < copied) {
            Notice({},
                   fmt::format("[PlayerStore] {} had {} rows for players that had a later row too; the later are kept",
                               path.string(), copied - kept));
        }
    }
    database.reset();
    // The damaged file stays at its name until the fresh one takes its place in one step, so that a crash on the way
    // leaves one or the other there, and never nothing. Its log goes first, lest it be applied to the fresh file.
    const std::filesystem::path aside = DatedName(path);
    std::error_code error;
    std::filesystem::create_hard_link(path, aside, error);
    if (error) std::filesystem::copy_file(path, aside, error);
    MoveItsLogs(path, aside);
    std::filesystem::rename(fresh, path);
    std::filesystem::remove(WithSuffix(fresh, "-shm"));
    FlushFolder(path.parent_path().empty() ? "." : path.parent_path());
    const std::string keptAside =
        error ? "the damaged file could not be kept, as the disk is full"
              : fmt::format("the damaged file is kept as {}, beside it", aside.filename().string());
    Notice(fmt::format("The players' file was damaged. The {} players that could still be read are kept; {}.", kept,
                       keptAside),
           fmt::format("[PlayerStore] {} was damaged: {} players were copied to a fresh file; {}", path.string(), kept,
                       error ? "it could not be kept: " + error.message() : "it is kept as " + aside.string()));
    Open();
    if (!reading) return;
    players.clear();
    byToken.clear();
    byName.clear();
    unreadable.clear();
    ReadAll();
}

void PlayerStore::Notice(std::string sentence, std::string detail) {
    const std::lock_guard lock(mutex);
    notices.emplace_back(std::move(sentence), std::move(detail));
}

std::vector<std::string> PlayerStore::TakeNotices() {
    std::vector<std::string> sentences;
    const std::lock_guard lock(mutex);
    for (auto& [sentence, detail] : std::exchange(notices, {})) {
        Log::Error(detail);
        if (!sentence.empty()) sentences.push_back(std::move(sentence));
    }
    return sentences;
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
    const auto execute = [this](const char* sql) { Execute(database.get(), sql); };
    execute(kSetUp);
    if (Statement count(database.get(), kHasVisits); count.Step() && count.Integer(0) == 0) execute(kAddVisits);
    std::vector<std::int64_t> damaged;
    for (Statement rows(database.get(), kSelectAll); rows.Step();) {
        std::optional<Json> data = Json::Parse(rows.Text(3));
        if (!data || !data->IsObject()) {
            damaged.push_back(rows.Integer(5));
            continue;
        }
        players.push_back(
            {rows.Text(0), rows.Text(1), rows.Text(2), std::move(*data), rows.Integer(4), ++lastId, rows.Integer(5)});
        Index(players.back());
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

const SavedPlayer* PlayerStore::FindByName(std::string_view nickname) const {
    const auto found = byName.find(Nickname::Key(nickname));
    return found != byName.end() ? found->second : nullptr;
}

const SavedPlayer* PlayerStore::FindUnreadable(std::string_view token) const {
    return FindBy(unreadable, &SavedPlayer::tokenHash, Secrets::Hash(token));
}

const SavedPlayer& PlayerStore::StartAfresh(const SavedPlayer& lost) {
    players.push_back({lost.uid, lost.nickname, lost.tokenHash, Json::Object(), 0, ++lastId});
    Index(players.back());
    const std::string uid = lost.uid;
    std::erase_if(unreadable, [&](const SavedPlayer& each) { return each.uid == uid; });
    ++changes;
    Enqueue({players.back(), false});
    return players.back();
}

PlayerStore::Added PlayerStore::Add(std::string nickname, std::string_view token) {
    for (bool dropped = true; dropped && players.size() >= capacity;) dropped = DropOneNobodyMisses();
    players.push_back({Secrets::NewToken(), std::move(nickname), Secrets::Hash(token), Json::Object(), 0, ++lastId});
    Index(players.back());
    ++changes;
    return {players.back(), Enqueue({players.back(), false})};
}

void PlayerStore::Visit(const SavedPlayer& player) {
    SavedPlayer* visitor = FindBy(players, &SavedPlayer::uid, player.uid);
    if (!visitor) return;
    seated.insert(visitor);
    visitor->visit = ++lastVisit;
    ++changes;
    Enqueue({*visitor, false});
}

bool PlayerStore::DropOneNobodyMisses() {
    const auto missed = [this](const SavedPlayer& player) {
        return !player.data.Members().empty() || (seated.contains(&player) && held(player));
    };
    // The oldest is the one whose latest visit lies furthest back; players that never came, first of all.
    auto oldest = players.end();
    for (auto each = players.begin(); each != players.end(); ++each) {
        if (!missed(*each) && (oldest == players.end() || each->visit < oldest->visit)) oldest = each;
    }
    if (oldest == players.end()) return false;
    Enqueue({*oldest, false, true});
    Unindex(*oldest);
    // A seat of this run may still refer to it; it costs a record, and no longer a row or a look-up.
    if (seated.contains(&*oldest)) {
        dropped.splice(dropped.end(), players, oldest);
    } else {
        players.erase(oldest);
    }
    ++changes;
    return true;
}

void PlayerStore::Index(SavedPlayer& player) {
    byToken.emplace(player.tokenHash, &player);
    byName.emplace(Nickname::Key(player.nickname), &player);
}

void PlayerStore::Unindex(const SavedPlayer& player) {
    const auto found = byToken.find(player.tokenHash);
    if (found != byToken.end() && found->second == &player) byToken.erase(found);
    const auto [first, last] = byName.equal_range(Nickname::Key(player.nickname));
    for (auto each = first; each != last; ++each) {
        if (each->second == &player) {
            byName.erase(each);
            break;
        }
    }
}

std::uint64_t PlayerStore::SetToken(std::string_view uid, std::string_view token) {
    SavedPlayer* player = FindBy(players, &SavedPlayer::uid, uid);
    if (!player) return 0;
    const auto swap = [this](SavedPlayer& each, std::string hash) {
        Unindex(each);
        each.tokenHash = std::move(hash);
        Index(each);
    };
    std::string former = std::exchange(player->tokenHash, {});
    swap(*player, Secrets::Hash(token));
    const std::uint64_t ticket = Enqueue({.player = *player, .ofData = false, .undoable = true});
    undos[ticket] = [this, swap, uid = player->uid, former = std::move(former), renewed = player->tokenHash] {
        SavedPlayer* again = FindBy(players, &SavedPlayer::uid, uid);
        if (again && again->tokenHash == renewed) swap(*again, former);
    };
    return ticket;
}

SavedPlayer* PlayerStore::Storing(std::string_view uid) {
    if (SavedPlayer* player = FindBy(players, &SavedPlayer::uid, uid)) return player;
    // Dropped while nobody held it, and a seat's game stores something for it after all: back it comes.
    const auto found = std::ranges::find(dropped, uid, &SavedPlayer::uid);
    if (found == dropped.end()) return nullptr;
    players.splice(players.end(), dropped, found);
    Index(players.back());
    ++changes;
    return &players.back();
}

void PlayerStore::SetData(std::string_view uid, std::string_view key, Json value) {
    if (SavedPlayer* player = Storing(uid)) {
        player->data.Set(key, std::move(value));
        Enqueue({*player, true});
        return;
    }
    const std::lock_guard lock(mutex);
    outcomes.push_back({std::string(uid), true, "there is no such player"});
}

std::string PlayerStore::SetDataNow(std::string_view uid, std::string_view key, Json value) {
    SavedPlayer* player = Storing(uid);
    if (!player) {
        SetData(uid, key, std::move(value));
        return "there is no such player";
    }
    const std::optional<Json> before = player->data.Has(key) ? std::optional(player->data[key]) : std::nullopt;
    player->data.Set(key, std::move(value));
    frameWaitsSince = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::uint64_t ticket = Enqueue({.player = *player, .ofData = true, .undoable = true});
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return doneTicket >= ticket; });
    frameWaitsSince = 0;
    // Only this thread takes outcomes, so it is still there.
    Outcome& outcome = *std::ranges::find(outcomes | std::views::reverse, ticket, &Outcome::ticket);
    if (outcome.error.empty()) return {};
    outcome.undone = true;
    if (before) {
        player->data.Set(key, *before);
    } else {
        player->data.Erase(key);
    }
    return outcome.error;
}

std::vector<PlayerStore::Outcome> PlayerStore::TakeOutcomes() {
    std::unique_lock lock(mutex);
    if (std::exchange(rewriteAll, false)) {
        // The file was rebuilt from what could be read of it; memory has the rest.
        Write everyone{{}, false};
        everyone.all.assign(players.begin(), players.end());
        lock.unlock();
        Enqueue(std::move(everyone));
        lock.lock();
    }
    std::vector<Outcome> taken = std::exchange(outcomes, {});
    lock.unlock();
    for (Outcome& outcome : taken) {
        const auto undo = undos.find(outcome.ticket);
        if (undo == undos.end()) continue;
        if (!outcome.error.empty()) {
            undo->second();
            outcome.undone = true;
        }
        undos.erase(undo);
    }
    return taken;
}

void PlayerStore::WaitForWrites() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [this] { return writes.empty(); });
}

std::uint64_t PlayerStore::Enqueue(Write write) {
    const std::lock_guard lock(mutex);
    write.ticket = ++lastTicket;
    writes.push_back(std::move(write));
    changed.notify_all();
    return lastTicket;
}

void PlayerStore::WriteUntilStopped() {
    std::unique_lock lock(mutex);
    for (;;) {
        const auto work = [this] { return stopping || !writes.empty(); };
        if (missing.empty()) {
            changed.wait(lock, work);
        } else {
            changed.wait_until(lock, retryAt, work);
        }
        while (!writes.empty()) {
            Write& write = writes.front();  // stays queued, and in place, until it is done
            lock.unlock();
            StayWithTheFile();
            std::optional<Failure> failure = Perform(write);
            if (failure && IsDamage(failure->code) && !path.empty() && !std::exchange(mended, true)) {
                try {
                    database.reset();
                    Open();
                    Mend(false);
                    opened = IdentityAtPath();
                    sqlite3_busy_handler(database.get(), &PlayerStore::WhileBusy, this);
                    lock.lock();
                    rewriteAll = true;
                    lock.unlock();
                    failure = Perform(write);
                } catch (const std::exception& error) {
                    failure = Failure{SQLITE_CORRUPT, error.what()};
                }
            }
            // The game asked for no drop, and a row that stays only comes back at the next start.
            const bool told = !write.drop && write.all.empty();
            Outcome outcome{write.player.uid, write.ofData, {}, {}, false, write.ticket};
            if (failure) {
                outcome.error = InPlainWords(failure->code);
                outcome.detail = std::move(failure->detail);
            }
            Keep(write, failure.has_value());
            lock.lock();
            if (told) outcomes.push_back(std::move(outcome));
            doneTicket = write.ticket;
            changed.notify_all();  // a caller that waits for this write goes on before the log is folded in
            if (writes.size() == 1) {
                lock.unlock();
                if (!failure) WriteTheMissing();  // a write went through, and so may theirs
                Checkpoint();
                lock.lock();
            }
            writes.pop_front();
            changed.notify_all();
        }
        lock.unlock();
        if (!missing.empty() && (stopping || std::chrono::steady_clock::now() >= retryAt)) {
            StayWithTheFile();
            WriteTheMissing();
        }
        lock.lock();
        if (stopping && writes.empty()) return;
    }
}

int PlayerStore::WhileBusy(void* of, int tries) {
    PlayerStore& store = *static_cast<PlayerStore*>(of);
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0) store.busySince = now;
    auto deadline = store.busySince + kBusyWait;
    // A purchase that holds the frame is refused soon rather than late, and so is whatever is written before it.
    if (const std::int64_t frame = store.frameWaitsSince; frame != 0) {
        const std::chrono::steady_clock::time_point waits{std::chrono::steady_clock::duration(frame)};
        deadline = std::min(deadline, waits + kLongestHold);
    }
    if (now >= deadline) return 0;
    std::this_thread::sleep_for(kBusyNap);
    return 1;
}

void PlayerStore::Keep(SavedPlayer player) {
    const auto found = kept.find(player.uid);
    if (found != kept.end()) {
        found->second.player = std::move(player);
    } else {
        std::string uid = player.uid;
        kept.emplace(std::move(uid), Kept{++keptOrder, std::move(player)});
    }
}

void PlayerStore::Keep(Write& write, bool failed) {
    if (failed) retryAt = std::chrono::steady_clock::now() + kRetryInterval;
    if (write.drop) {
        kept.erase(write.player.uid);
        missing.erase(write.player.uid);
        return;
    }
    std::vector<SavedPlayer> one;
    if (write.all.empty()) {
        // Taken back by the caller: the file is to keep what it had, and is behind only if it was before.
        if (failed && write.undoable) return;
        one.push_back(std::move(write.player));
    }
    for (SavedPlayer& player : write.all.empty() ? one : write.all) {
        if (failed) {
            missing.insert(player.uid);
        } else {
            missing.erase(player.uid);
        }
        Keep(std::move(player));
    }
}

void PlayerStore::WriteTheMissing() {
    if (missing.empty() || !database) return;
    Write again{{}, false};
    for (const std::string& uid : missing) {
        if (const auto found = kept.find(uid); found != kept.end()) again.all.push_back(found->second.player);
    }
    if (again.all.empty()) return missing.clear();
    if (!Perform(again)) {
        missing.clear();
    } else {
        retryAt = std::chrono::steady_clock::now() + kRetryInterval;
    }
}

std::optional<PlayerStore::FileIdentity> PlayerStore::IdentityAtPath() const {
    struct stat status {};
    if (path.empty() || stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{std::uint64_t(status.st_dev), std::uint64_t(status.st_ino)};
}

void PlayerStore::StayWithTheFile() {
    if (path.empty() || !database || !opened) return;
    const std::optional<FileIdentity> there = IdentityAtPath();
    if (there == opened) return;
    // As it closes, the connection would fold its log into the file that has gone, and delete the log at the path.
    sqlite3_db_config(database.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    database.reset();
    std::filesystem::path aside;
    std::error_code ignored;
    if (there) {
        // Whoever put it there may want it: it goes aside with its log, which the store folds in after every batch
        // and so leaves empty when it is its own.
        aside = DatedName(path, "replaced");
        std::filesystem::rename(path, aside, ignored);
        if (std::filesystem::exists(WithSuffix(path, "-wal"))) {
            std::filesystem::rename(WithSuffix(path, "-wal"), WithSuffix(aside, "-wal"), ignored);
        }
    } else {
        std::filesystem::remove(WithSuffix(path, "-wal"), ignored);  // the store's own, which memory has
    }
    std::filesystem::remove(WithSuffix(path, "-shm"), ignored);
    std::vector<const Kept*> order;
    for (const auto& [uid, each] : kept) order.push_back(&each);
    std::ranges::sort(order, {}, &Kept::order);
    Write everyone{{}, false};
    for (const Kept* each : order) everyone.all.push_back(each->player);
    std::optional<Failure> failure;
    try {
        Open();
        sqlite3_busy_handler(database.get(), &PlayerStore::WhileBusy, this);
        Execute(database.get(), kSetUp);
        Execute(database.get(), kSetAsideTable);
        opened = IdentityAtPath();
        failure = Perform(everyone);
    } catch (const StoreError& error) {
        failure = Failure{error.code, error.what()};
    }
    if (failure) {
        // Kept as missing, to be written with the next write that goes through.
        for (const SavedPlayer& player : everyone.all) missing.insert(player.uid);
        retryAt = std::chrono::steady_clock::now() + kRetryInterval;
    }
    const std::string where = aside.empty() ? ""
                                            : fmt::format("; the file that took its place is kept as {}, beside it",
                                                          aside.filename().string());
    Notice(fmt::format("The players' file was {} while the game ran. Every player is written again into a fresh one{}.",
                       there ? "replaced" : "deleted", where),
           fmt::format("[PlayerStore] {} was {}; {} players are written again into a fresh file{}{}", path.string(),
                       there ? "replaced" : "deleted", everyone.all.size(), where,
                       failure ? ", which failed: " + failure->detail : ""));
}

std::optional<PlayerStore::Failure> PlayerStore::Perform(const Write& write) {
    if (!database) return Failure{SQLITE_CANTOPEN, "the players' file is not open"};
    const auto upsert = [this](const SavedPlayer& player) {
        if (player.row != 0) {
            Statement update(database.get(), kUpdateRow);
            update.Bind({player.uid, player.nickname, player.tokenHash, player.data.Dump(),
                         std::to_string(player.visit), std::to_string(player.row)});
            update.Step();
            if (sqlite3_changes(database.get()) > 0) return;
        }
        Statement statement(database.get(), kUpsert);
        statement.Bind(
            {player.uid, player.nickname, player.tokenHash, player.data.Dump(), std::to_string(player.visit)});
        statement.Step();
    };
    try {
        if (write.drop) {
            Statement erase(database.get(), kDelete);
            erase.Bind({write.player.uid});
            erase.Step();
        } else if (!write.all.empty()) {
            Execute(database.get(), "BEGIN");
            try {
                for (const SavedPlayer& player : write.all) upsert(player);
                Execute(database.get(), "COMMIT");
            } catch (const StoreError&) {
                sqlite3_exec(database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
                throw;
            }
        } else {
            upsert(write.player);
        }
        return std::nullopt;
    } catch (const StoreError& error) {
        return Failure{error.code, error.what()};
    } catch (const std::exception& error) {
        return Failure{SQLITE_ERROR, error.what()};
    }
}

void PlayerStore::Checkpoint() {
    // Truncated, so that a log found at the next start holds only what was not folded in, and can be judged by that.
    if (database) sqlite3_wal_checkpoint_v2(database.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

}  // namespace palisk
