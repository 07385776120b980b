#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "service/players/SavedPlayer.h"
#include "service/players/store/Database.h"

/// The players' file's format: a table of players, a row each, written whole; and a table of the rows whose data could
/// not be read, kept as they were for a person to look at. The file keeps a write-ahead log and waits for the disk at
/// every commit. Files from before visits were counted gain the column as they are read.
///
/// Every call throws StoreError where SQLite refuses.
namespace palisk::store::PlayersTable {

/// What a file holds.
struct Read {
    std::vector<SavedPlayer> players;     // in the order of their rows, without ids
    std::vector<SavedPlayer> unreadable;  // set aside and not in the players' table since: uid, nickname and token hash
};

/// Makes the tables that are missing.
void Create(Database& database);
/// An empty store at `file`, with its tables, in place of whatever a try before left there. Throws
/// std::filesystem::filesystem_error for what cannot be removed.
Database MakeEmptyFile(const std::filesystem::path& file, Patience* patience = nullptr);
/// Everyone, once the rows whose data cannot be read are set aside.
Read ReadAll(Database& database);
/// The player whole: into the row it was read from where that is still its own, else into its uid's.
void Put(Database& database, const SavedPlayer& player);
/// All of them, or none.
void PutAll(Database& database, const std::vector<SavedPlayer>& players);
void Remove(Database& database, std::string_view uid);

}  // namespace palisk::store::PlayersTable
