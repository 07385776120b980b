#pragma once

#include <filesystem>
#include <optional>

#include "service/players/store/Database.h"
#include "service/players/store/PlayersTable.h"

namespace palisk::store {
class Notices;
class Patience;
}  // namespace palisk::store

/// Mends a players' file that does not hold together, saying what it did in Notices. Damaged indexes are rebuilt from
/// the rows where they can be. Else every row that can still be read is copied into a fresh file, which takes the
/// damaged one's place in one step, so that a crash on the way leaves one or the other at the name and never nothing;
/// the damaged file is kept beside it under a dated name, and its logs go with it. A row whose data is damaged only is
/// no damage to the file: reading sets it aside (PlayersTable).
///
/// Where the disk has no room for the copy, the damaged file stays at its name, with a second name beside it that keeps
/// it for a person to look at, and what could be read is handed back, for the caller to keep and to write into a fresh
/// file once there is room.
namespace palisk::store::Mending {

/// What has a file copied into a fresh one: damage, or a layout that is not the store's (PlayersTable::Unlike), as a
/// file of another program's has, which it would read wrongly or take writes into and keep none. Either is told, and
/// kept aside under a dated name that says which.
enum class Why { Damaged, OtherLayout };

/// Before SQLite opens the file, and so applies and later removes the write-ahead log: keeps aside a copy of a log that
/// SQLite would apply only in part, for a person to look at.
void KeepDamagedLog(const std::filesystem::path& file, Notices& notices);
/// Before SQLite opens the file: whether it is shorter than its pages, as a file cut short is, which SQLite would read
/// as far as it goes and fill up with nothing. A log with frames in it has what the file may lack, and then the check
/// decides.
bool CutShort(const std::filesystem::path& file, Notices& notices);
/// Checks the file that `database` has open, and mends it where it is damaged or not laid out as the store's;
/// `database` may be opened afresh on it. Gives what could be read where there was no room to write it, and then
/// `database` is empty; nothing once the file at the name holds it. `held`
/// says how many players the game holds for the file, for the notice to say how many it held; 0 where the game does
/// not know, as at the start.
std::optional<PlayersTable::Read> Mend(std::optional<Database>& database, const std::filesystem::path& file,
                                       Notices& notices, Patience& patience, std::size_t held = 0);
/// Mends by copying, whatever the check says, and gives as Mend does; `database` is opened afresh on the fresh file.
std::optional<PlayersTable::Read> Salvage(std::optional<Database>& database, const std::filesystem::path& file,
                                          Notices& notices, Patience& patience, Why why = Why::Damaged,
                                          std::size_t held = 0);

}  // namespace palisk::store::Mending
