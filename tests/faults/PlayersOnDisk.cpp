/*
 * Makes players' files through the game's own PlayerStore, but reads them back with plain SQLite,
 * so that a check does not rest on the code it checks. ReadableOneByOne is for a file that is
 * damaged and Stored for one that should be sound; both get their rows through Column, which tells
 * a failed query apart from one that found nothing.
 */
#include "faults/PlayersOnDisk.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include "harness/Harness.h"
#include "service/players/PlayerStore.h"

namespace palisk::test {
namespace {

// Player i stores 1,000 + 500 * i characters: P0 has 1,000 and P9 has 5,500, more than a page of
// 4,096 bytes holds. The cut lengths in the start tests depend on these sizes.
constexpr std::size_t kFirstData = 1000, kMoreData = 500;  // bytes

/// The first column of every row that the query gives, as text; `failed` is set when a step fails.
std::vector<std::string> Column(sqlite3* reader, const std::string& sql, bool* failed = nullptr) {
    std::vector<std::string> found;
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(reader, sql.c_str(), -1, &query, nullptr) != SQLITE_OK) {
        if (failed) *failed = true;
        return found;
    }
    int result = 0;
    while ((result = sqlite3_step(query)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        // A NULL becomes an empty string, so that there is still one entry for each row.
        found.emplace_back(text ? text : "");
    }
    // Rows read before the failure stay in the result, so a caller has to look at `failed` before
    // it trusts them.
    if (result != SQLITE_DONE && failed) *failed = true;
    sqlite3_finalize(query);
    return found;
}

}  // namespace

std::filesystem::path DataFolder() { return ScratchFolder() / "data"; }
std::filesystem::path TitleFolder() { return DataFolder() / "sniper"; }
std::filesystem::path PlayersFile() { return TitleFolder() / "Players.sqlite"; }

void MakePlayers(int count, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    // Goes out of scope when the function returns, so a case can damage the file without this
    // store still at work on it.
    PlayerStore store(file);
    for (int i = 0; i < count; ++i) {
        const std::string uid = store.Add(fmt::format("P{}", i), fmt::format("token{}", i)).player.uid;
        store.SetData(uid, "user_data", Json(std::string(kFirstData + kMoreData * std::size_t(i), char('a' + i))));
    }
}

std::set<std::string> ReadableOneByOne(const std::filesystem::path& file, int rows) {
    const std::filesystem::path copy = file.string() + ".copy";
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    std::set<std::string> names;
    sqlite3* reader = nullptr;
    sqlite3_open(copy.c_str(), &reader);
    sqlite3_exec(reader, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);  // reads a short file
    for (int row = 1; row <= rows; ++row) {
        bool failed = false;
        // json_valid has to read all of `data`, so a player whose nickname survives but whose data
        // is cut off does not count as readable.
        const std::vector<std::string> found = Column(
            reader, fmt::format("SELECT nickname FROM players WHERE rowid = {} AND json_valid(data)", row), &failed);
        if (!failed && found.size() == 1 && !found[0].empty()) names.insert(found[0]);
    }
    sqlite3_close(reader);
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(copy.string() + suffix);
    return names;
}

std::set<std::string> Stored(const std::filesystem::path& file) {
    sqlite3* reader = nullptr;
    // Without the create flag, a missing file is an error here and not a new, empty database.
    if (sqlite3_open_v2(file.c_str(), &reader, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails, and it has to be closed
        // all the same.
        sqlite3_close(reader);
        return {"unsound: cannot be opened"};
    }
    bool failed = false;
    const std::vector<std::string> check = Column(reader, "PRAGMA integrity_check", &failed);
    std::vector<std::string> names = Column(reader, "SELECT nickname FROM players", &failed);
    sqlite3_close(reader);
    // A sound file answers the check with the single row "ok"; anything else is reported by its
    // first row.
    if (failed || check != std::vector<std::string>{"ok"}) {
        return {"unsound: " + (check.empty() ? std::string("no answer") : check.front())};
    }
    return {names.begin(), names.end()};
}

std::vector<std::filesystem::path> NamesStarting(std::string_view start, const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    // With an error code given, a missing folder yields no entries instead of an exception.
    std::error_code none;
    for (const auto& entry : std::filesystem::directory_iterator(folder, none)) {
        if (entry.path().filename().string().starts_with(start)) found.push_back(entry.path());
    }
    std::ranges::sort(found);
    return found;
}

std::string Players(std::size_t count) { return fmt::format("{} player{}", count, count == 1 ? "" : "s"); }

}  // namespace palisk::test
