#include "service/players/store/Mending.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "service/players/store/FileNames.h"
#include "service/players/store/Notices.h"
#include "service/players/store/PlayersTable.h"

namespace palisk::store::Mending {
namespace {

// Reads that look past a damaged page for the rows beyond it, at most. Each doubles the step or halves the gap, so a
// page costs some 2 log2(rows) of them; the cap only stops a file that is damaged everywhere.
constexpr int kMostProbes = 100'000;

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

/// What the integrity check finds wrong; nothing for a sound file.
std::vector<std::string> Problems(Database& database) {
    std::vector<std::string> found;
    try {
        for (Statement check(database, "PRAGMA integrity_check"); check.Step();) found.push_back(check.Text(0));
    } catch (const StoreError& error) {
        if (!IsDamage(error.code)) throw;
        found.push_back(error.what());
    }
    if (found == std::vector<std::string>{"ok"}) found.clear();
    return found;
}

/// Copies every row of `from` that can still be read into `into`, the rows set aside before too; gives how many rows
/// it copied for players.
std::size_t CopyWhatCanBeRead(Database& from, Database& into) {
    into.Execute("BEGIN");
    Statement insert(into, kInsertRow);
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
    const auto readsOn = [&](std::int64_t start, bool keep) {
        ++probes;
        for (;;) {
            try {
                Statement rows(from, visits ? kSelectFrom : kSelectFromUnvisited);
                rows.Bind(start);
                if (!keep) {
                    rows.Step();
                    return true;
                }
                for (after = start; rows.Step(); after = rows.Integer(5)) copy(rows);
                return true;
            } catch (const StoreError& error) {
                if (IsDamage(error.code)) return false;
                if (!std::exchange(visits, false)) throw;  // else try again without, as in a file from before
            }
        }
    };
    try {
        while (probes < kMostProbes && !readsOn(after, true)) {
            // The page that holds the row after `after` is damaged: find the first rowid past it where reading goes
            // on, by doubling steps and then halving the gap.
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
                Statement one(from, kSelectOne);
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
        Statement setAside(into, kInsertSetAside);
        for (Statement rows(from, kSelectSetAside); rows.Step();) {
            setAside.BindColumns(rows, 6);
            setAside.Step();
            setAside.Reset();
        }
    } catch (const StoreError&) {
    }
    into.Execute("COMMIT");
    return copied;
}

}  // namespace

void KeepDamagedLog(const std::filesystem::path& file, Notices& notices) {
    if (file.empty()) return;
    const std::filesystem::path log = FileNames::WithSuffix(file, "-wal");
    std::ifstream in(log, std::ios::binary);
    if (!in) return;
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (!LosesFrames(bytes)) return;
    const std::filesystem::path aside = FileNames::WithSuffix(FileNames::Dated(file), "-wal");
    // A copy for a person to look at, if there is room: SQLite changes the log itself as it opens the file.
    std::error_code error;
    std::filesystem::copy_file(log, aside, error);
    const std::string lost =
        "The players' file was not closed properly and its log is damaged, so the latest changes may be lost.";
    if (!error) {
        notices.Add(fmt::format("{} The log is kept as {}, beside it.", lost, aside.filename().string()),
                    fmt::format("{} does not check throughout; it is copied to {}", log.string(), aside.string()));
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(aside, ignored);
    std::error_code unknown;
    const std::uintmax_t size = std::filesystem::file_size(log, unknown);
    const bool full = error == std::errc::no_space_on_device ||
                      (!unknown && std::filesystem::space(log.parent_path(), unknown).available < size && !unknown);
    notices.Add(fmt::format("{} The log could not be kept for a person to look at, as {}.", lost,
                            full ? "the disk is full" : "it could not be copied"),
                fmt::format("{} does not check throughout, and cannot be copied to {}: {}", log.string(),
                            aside.string(), error.message()));
}

void Mend(std::optional<Database>& database, const std::filesystem::path& file, Notices& notices, Patience& patience) {
    if (file.empty()) return;
    const std::vector<std::string> first = Problems(*database);
    if (first.empty()) return;
    notices.Add({}, fmt::format("{} is damaged: {}", file.string(), first.front()));
    // Where only indexes are damaged, the rows rebuild them; unless the damage let a second row for a player in, which
    // the copy settles.
    try {
        database->Execute("REINDEX");
        if (Problems(*database).empty()) {
            notices.Add({}, fmt::format("The indexes of {} are rebuilt; every row is kept", file.string()));
            return;
        }
    } catch (const StoreError& error) {
        if (!IsDamage(error.code) && error.code != SQLITE_CONSTRAINT) throw;
    }
    Salvage(database, file, notices, patience);
}

void Salvage(std::optional<Database>& database, const std::filesystem::path& file, Notices& notices,
             Patience& patience) {
    const std::filesystem::path fresh = FileNames::WithSuffix(file, ".mending");
    std::size_t kept = 0;
    // Else a file shorter than its header says is refused whole, rather than read as far as it goes.
    database->TryExecute("PRAGMA writable_schema = ON");
    {
        Database into = PlayersTable::MakeEmptyFile(fresh);
        const std::size_t copied = CopyWhatCanBeRead(*database, into);
        Statement count(into, "SELECT count(*) FROM players");
        kept = count.Step() ? std::size_t(count.Integer(0)) : copied;
        if (kept < copied) {
            notices.Add({}, fmt::format("{} had {} rows for players that had a later row too; the later are kept",
                                        file.string(), copied - kept));
        }
    }
    database.reset();
    // The damaged file stays at its name until the fresh one takes its place in one step, so that a crash on the way
    // leaves one or the other there, and never nothing. Its log goes first, lest it be applied to the fresh file.
    const std::filesystem::path aside = FileNames::Dated(file);
    std::error_code error;
    std::filesystem::create_hard_link(file, aside, error);
    if (error) std::filesystem::copy_file(file, aside, error);
    FileNames::MoveItsLogs(file, aside);
    std::filesystem::rename(fresh, file);
    std::filesystem::remove(FileNames::WithSuffix(fresh, "-shm"));
    FileNames::FlushFolderOf(file);
    const std::string keptAside =
        error ? "the damaged file could not be kept, as the disk is full"
              : fmt::format("the damaged file is kept as {}, beside it", aside.filename().string());
    notices.Add(fmt::format("The players' file was damaged. The {} players that could still be read are kept; {}.",
                            kept, keptAside),
                fmt::format("{} was damaged: {} players were copied to a fresh file; {}", file.string(), kept,
                            error ? "it could not be kept: " + error.message() : "it is kept as " + aside.string()));
    database.emplace(file, &patience);
}

}  // namespace palisk::store::Mending
