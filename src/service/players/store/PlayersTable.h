#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service/players/SavedPlayer.h"
#include "service/players/store/Database.h"

/// The players' file's format: a table of players, a row each, written whole; and a table of the rows whose data could
/// not be read, kept as they were for a person to look at. The file keeps a write-ahead log and waits for the disk at
/// every commit. Files from before visits were counted gain the column as they are read.
///
/// What is read is held to what the store writes: a name as registration leaves it (Nickname::Clean), so that a row
/// that another program wrote shows no name that a phone could not have chosen; a row whose name leaves nothing is set
/// aside as one whose data cannot be read.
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
/// What in the file is not as Create makes it, in words for the log: a players' table of other columns or keys, a view
/// or a trigger in the way, another program's table. Nothing for the store's own file, one from before visits were
/// counted, and one whose tables are still to be made.
std::optional<std::string> Unlike(Database& database);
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
