#include "service/players/store/Mending.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "service/players/Nickname.h"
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

/// Every row of a damaged file that can still be read, as it is: the players', and those set aside before.
struct Readable {
    std::vector<Row> players;   // uid, nickname, token hash, data and visit, in the order of their rows
    std::vector<Row> setAside;  // as in the table of unreadable rows
};

Readable ReadWhatCanBeRead(Database& from) {
    Readable readable;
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
                if (keep) after = start;
                // A page cut short reads as rows out of their order, which no sound page holds: that is damage too.
                for (std::int64_t last = start; rows.Step(); last = rows.Integer(5)) {
                    if (rows.Integer(5) <= last) return false;
                    if (!keep) return true;
                    readable.players.push_back(rows.Columns(5));
                    after = rows.Integer(5);
                }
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
            std::int64_t unreadable = after, step = 1, readableFrom = 0;
            constexpr std::int64_t kLast = std::numeric_limits<std::int64_t>::max();
            while (probes < kMostProbes) {
                const std::int64_t probe = after > kLast - step ? kLast : after + step;
                if (readsOn(probe, false)) {
                    readableFrom = probe;
                    break;
                }
                unreadable = probe;
                if (probe == kLast) break;
                // Not past the last rowid, which the probes reach in a file that is damaged to its end.
                step = step > kLast / 2 ? kLast : step * 2;
            }
            if (readableFrom == 0) break;
            while (readableFrom - unreadable > 1 && probes < kMostProbes) {
                const std::int64_t middle = unreadable + (readableFrom - unreadable) / 2;
                (readsOn(middle, false) ? readableFrom : unreadable) = middle;
            }
            try {
                Statement one(from, kSelectOne);
                one.Bind(readableFrom);
                if (one.Step() && one.Integer(5) == readableFrom) readable.players.push_back(one.Columns(5));
            } catch (const StoreError& error) {
                if (!IsDamage(error.code)) throw;
            }
            after = readableFrom;
        }
    } catch (const StoreError& error) {
        // Such as no players table at all, or one without the store's columns, which leaves nobody to keep.
        if (!IsDamage(error.code) && error.code != SQLITE_ERROR) throw;
    }
    // The rows set aside earlier stay set aside, as far as they can be read.
    try {
        for (Statement rows(from, kSelectSetAside); rows.Step();) readable.setAside.push_back(rows.Columns(6));
    } catch (const StoreError&) {
    }
    return readable;
}

/// Writes the rows into the fresh file `into`, in one go. A row that the table refuses, as a page cut short gives one
/// with nothing in it, is left out. Gives how many rows it wrote for players.
std::size_t Copy(const Readable& readable, Database& into) {
    into.Execute("BEGIN");
    std::size_t copied = 0;
    const auto insert = [&](Statement& statement, const Row& row) {
        statement.Bind(row);
        try {
            statement.Step();
            statement.Reset();
            return true;
        } catch (const StoreError& error) {
            statement.Reset();
            if (error.code != SQLITE_CONSTRAINT) throw;
            return false;
        }
    };
    Statement players(into, kInsertRow);
    for (const Row& row : readable.players) copied += insert(players, row);
    Statement setAside(into, kInsertSetAside);
    for (const Row& row : readable.setAside) insert(setAside, row);
    into.Execute("COMMIT");
    return copied;
}

std::string TextOf(const Value& value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value.get()));
    return text ? std::string(text, std::size_t(sqlite3_value_bytes(value.get()))) : "";
}

/// What the rows hold, as reading a file that holds them gives it: a later row for a uid in place of an earlier one,
/// and the players whose data cannot be read among the unreadable, who start afresh with their names and tokens.
PlayersTable::Read Remembered(const Readable& readable) {
    PlayersTable::Read read;
    std::map<std::string, std::size_t, std::less<>> byUid;
    std::vector<SavedPlayer> rows;
    for (const Row& row : readable.players) {
        if (std::ranges::any_of(row | std::views::take(4),
                                [](const Value& value) { return sqlite3_value_type(value.get()) == SQLITE_NULL; })) {
            continue;
        }
        SavedPlayer player{TextOf(row[0]), Nickname::Clean(TextOf(row[1])), TextOf(row[2])};
        player.visit = sqlite3_value_int64(row[4].get());
        std::optional<Json> data = Json::Parse(TextOf(row[3]));
        // Marked unreadable by the empty data, in place of the object that every readable player has.
        player.data = data && data->IsObject() && !player.nickname.empty() ? std::move(*data) : Json();
        const auto [at, first] = byUid.try_emplace(player.uid, rows.size());
        if (first) {
            rows.push_back(std::move(player));
        } else {
            rows[at->second] = std::move(player);
        }
    }
    // As reading the file gives them (PlayersTable::ReadAll): a player with no name left starts afresh as a newcomer.
    for (SavedPlayer& player : rows) {
        if (player.data.IsObject()) {
            read.players.push_back(std::move(player));
        } else if (!player.nickname.empty()) {
            read.unreadable.push_back({player.uid, player.nickname, player.tokenHash});
        }
    }
    for (const Row& row : readable.setAside) {
        const std::string uid = TextOf(row[0]);
        std::string nickname = Nickname::Clean(TextOf(row[1]));
        if (!byUid.contains(uid) && !nickname.empty())
            read.unreadable.push_back({uid, std::move(nickname), TextOf(row[2])});
    }
    return read;
}

}  // namespace

void KeepDamagedLog(const std::filesystem::path& file, Notices& notices) {
    if (file.empty()) return;
    const std::filesystem::path log = FileNames::WithSuffix(file, "-wal");
    const std::optional<std::string> bytes = FileNames::ReadFile(log, std::numeric_limits<std::size_t>::max(), false);
    if (!bytes || !LosesFrames(*bytes)) return;
    const std::filesystem::path aside = FileNames::WithSuffix(FileNames::Dated(file), "-wal");
    // A copy for a person to look at, if there is room: SQLite changes the log itself as it opens the file.
    std::error_code error;
    std::filesystem::copy_file(log, aside, error);
    const std::string lost =
        "The players' file was not closed properly and its log is damaged, so the latest changes may be lost.";
    if (!error) {
        notices.Add(fmt::format("{} The log is kept as {}, beside it in {}.", lost, aside.filename().string(),
                                FileNames::FolderShown(file)),
                    fmt::format("{} does not check throughout; it is copied to {}", FileNames::Shown(log).string(),
                                FileNames::Shown(aside).string()));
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
                fmt::format("{} does not check throughout, and cannot be copied to {}: {}",
                            FileNames::Shown(log).string(), FileNames::Shown(aside).string(), error.message()));
}

bool CutShort(const std::filesystem::path& file, Notices& notices) {
    constexpr std::size_t kHeader = 100, kLogHeader = 32;
    std::error_code error;
    const std::filesystem::path log = FileNames::WithSuffix(file, "-wal");
    if (std::filesystem::exists(log, error) && std::filesystem::file_size(log, error) > kLogHeader) return false;
    const std::optional<std::string> header = FileNames::ReadFile(file, kHeader, true);
    if (!header || header->size() < kHeader || !header->starts_with(std::string_view("SQLite format 3\0", 16))) {
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(header->data());
    const std::uint32_t field = std::uint32_t(bytes[16]) << 8 | bytes[17];
    const std::uintmax_t pageSize = field == 1 ? 65536 : field;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return false;  // the check tells what is wrong
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return false;
    // The page count in the header holds where the change counter matches the one that it was written with.
    const std::uintmax_t pages = BigEndian(bytes + 28);
    const bool countHolds = BigEndian(bytes + 24) == BigEndian(bytes + 92);
    if (size % pageSize == 0 && !(countHolds && pages * pageSize > size)) return false;
    notices.Add({}, fmt::format("{} is cut short: {} of pages of {}{}", FileNames::Shown(file).string(),
                                Counted(size, "byte"), Counted(pageSize, "byte"),
                                countHolds ? fmt::format(", where its header counts {}", Counted(pages, "page")) : ""));
    return true;
}

std::optional<PlayersTable::Read> Mend(std::optional<Database>& database, const std::filesystem::path& file,
                                       Notices& notices, Patience& patience, std::size_t held) {
    if (file.empty()) return std::nullopt;
    const std::vector<std::string> first = Problems(*database);
    if (first.empty()) {
        // Another program's file, or one that another program changed, is read and written as far as it is the
        // store's, and no further: a view or a trigger in the way would take every write and keep none.
        const std::optional<std::string> unlike = PlayersTable::Unlike(*database);
        if (!unlike) return std::nullopt;
        notices.Add(
            {}, fmt::format("{} is not laid out as the store writes it: {}", FileNames::Shown(file).string(), *unlike));
        return Salvage(database, file, notices, patience, Why::OtherLayout, held);
    }
    notices.Add({}, fmt::format("{} is damaged: {}", FileNames::Shown(file).string(), first.front()));
    // Where only indexes are damaged, the rows rebuild them; unless the damage let a second row for a player in, which
    // the copy settles.
    try {
        database->Execute("REINDEX");
        if (Problems(*database).empty()) {
            notices.Add(
                {}, fmt::format("The indexes of {} are rebuilt; every row is kept", FileNames::Shown(file).string()));
            return std::nullopt;
        }
    } catch (const StoreError& error) {
        if (!IsDamage(error.code) && error.code != SQLITE_CONSTRAINT) throw;
    }
    return Salvage(database, file, notices, patience, Why::Damaged, held);
}

std::optional<PlayersTable::Read> Salvage(std::optional<Database>& database, const std::filesystem::path& file,
                                          Notices& notices, Patience& patience, Why why, std::size_t held) {
    namespace fs = std::filesystem;
    const bool damage = why == Why::Damaged;
    const std::string_view was = damage ? "was damaged" : "is not laid out as the game writes it";
    const std::string_view itself = damage ? "the damaged file" : "that file";
    const std::string_view named = damage ? "damaged" : "other-layout";
    // Else a file shorter than its header says is refused whole, rather than read as far as it goes.
    database->TryExecute("PRAGMA writable_schema = ON");
    const Readable readable = ReadWhatCanBeRead(*database);
    PlayersTable::Read read = Remembered(readable);
    database.reset();
    // The game that holds the file's players keeps them all, however few could be read.
    const std::string kept =
        held > 0 ? fmt::format("{} that it held {} kept, {} of which could still be read",
                               held == 1 ? "The 1 player" : fmt::format("All {}", Counted(held, "player")),
                               held == 1 ? "is" : "are", read.players.size())
                 : fmt::format("The {} that could still be read {} kept", Counted(read.players.size(), "player"),
                               read.players.size() == 1 ? "is" : "are");
    const fs::path fresh = FileNames::Mending(file);
    std::optional<std::string> noRoom;
    try {
        std::size_t copied = 0, rows = 0;
        {
            Database into = PlayersTable::MakeEmptyFile(fresh);
            copied = Copy(readable, into);
            Statement count(into, "SELECT count(*) FROM players");
            rows = count.Step() ? std::size_t(count.Integer(0)) : copied;
            into.Checkpoint();
        }
        // As the copy's connection closed it folded its log into the copy; a log still there did not fit.
        if (fs::exists(FileNames::WithSuffix(fresh, "-wal")))
            throw StoreError(SQLITE_FULL, "the log was not folded in");
        if (rows < copied) {
            notices.Add({}, fmt::format("{} had {} for players that had a later row too; the later are kept",
                                        FileNames::Shown(file).string(), Counted(copied - rows, "row")));
        }
    } catch (const StoreError& error) {
        FileNames::RemoveWithLogs(fresh);
        if (error.code != SQLITE_FULL) throw;
        noRoom = error.what();
    } catch (const fs::filesystem_error& error) {
        FileNames::RemoveWithLogs(fresh);
        if (!IsNoRoom(error.code())) throw;
        noRoom = error.what();
    }
    // The damaged file stays at its name until the fresh one takes its place in one step, so that a crash on the way
    // leaves one or the other there, and never nothing. Its log goes first, lest it be applied to the fresh file.
    // A start before this one that found no room either has given it a second name already.
    const std::optional<FileNames::Identity> damaged = FileNames::IdentityOf(file);
    const std::optional<fs::path> nowNamed =
        damaged ? FileNames::NowNamed(file.parent_path(), *damaged, file) : std::nullopt;
    const bool keptBefore =
        nowNamed && nowNamed->filename().string().starts_with(fmt::format("{}.{}-", file.stem().string(), named));
    const fs::path aside = keptBefore ? *nowNamed : FileNames::Dated(file, named);
    std::error_code error;
    if (!keptBefore) fs::create_hard_link(file, aside, error);
    if (error && !noRoom) fs::copy_file(file, aside, error);
    try {
        FileNames::MoveItsLogs(file, aside);
    } catch (const fs::filesystem_error&) {
        // Renaming takes no room; should it fail all the same, the fresh file that is to take the name clears them.
        if (!noRoom) throw;
    }
    const std::string where = fmt::format("{} is kept as {}, beside it in {}", itself, aside.filename().string(),
                                          FileNames::FolderShown(file));
    if (noRoom) {
        notices.Add(
            fmt::format("The players' file {}, and there is no room for a mended copy, as the disk is full. "
                        "{}, and go into a fresh file once there is room; {}.",
                        was, kept, error ? fmt::format("{} stays at its name until then", itself) : where),
            fmt::format(
                "{} {}, and a copy of the {} that could be read does not fit on the disk ({}); they are kept "
                "in memory, and {} {}",
                FileNames::Shown(file).string(), was, Counted(read.players.size(), "player"), *noRoom, itself,
                error ? "stays at its name: " + error.message() : "is kept as " + FileNames::Shown(aside).string()));
        // Their rows are the damaged file's, which the fresh file will not share.
        for (SavedPlayer& player : read.players) player.row = 0;
        return read;
    }
    fs::rename(fresh, file);
    fs::remove(FileNames::WithSuffix(fresh, "-shm"));
    FileNames::FlushFolderOf(file);
    notices.Add(fmt::format("The players' file {}. {}; {}.", was, kept,
                            error ? fmt::format("{} could not be kept, as the disk is full", itself) : where),
                fmt::format("{} {}: {} were copied to a fresh file; {}", FileNames::Shown(file).string(), was,
                            Counted(read.players.size(), "player"),
                            error ? "it could not be kept: " + error.message()
                                  : "it is kept as " + FileNames::Shown(aside).string()));
    database.emplace(file, &patience);
    return std::nullopt;
}

}  // namespace palisk::store::Mending
