#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "service/players/store/Database.h"
#include "service/players/store/FileNames.h"
#include "service/players/store/PlayersTable.h"
#include "service/players/store/Write.h"

namespace palisk::store {

class Notices;
class Patience;

/// The players' file as the writer keeps it: its connection, and what the file is to hold. One thread at a time uses
/// it: the start's to open it, then the writer's.
///
/// The file is in the folder that its name gives at the start, which it holds (FileNames::Folder) and stays in: moved,
/// the folder is followed, and the store says where it is now; gone, it is made again at its name, and everyone is
/// written into a fresh file there.
///
/// Nothing that was taken in is lost while the game runs. A player whose write failed, on a full disk say, is written
/// again with all it has by then, with WriteTheMissing. Before each write, and whenever StayWithTheFile is asked, it
/// makes sure that the file at its name is still the one that it has open; when that was deleted, moved or replaced,
/// everyone goes into a fresh file there and another file that took its place is kept beside it. Damage that a write
/// finds is mended once a run, and everyone is written again into the mended file. A repair that fails, as where its
/// copy cannot be made, leaves the store on the damaged file, which it tries to mend again with the players that wait
/// to be written. A change that is undoable and fails is not written again.
///
/// A full disk does not stop it either. It reads a sound file with the log's index in memory, as the index takes room
/// on the disk, and writes once there is room. Where a repair or a file that is not there yet finds no room, it keeps
/// what it could read and makes the file, with everyone, once there is.
class KeptFile {
public:
    KeptFile(std::filesystem::path file, Notices& notices, Patience& patience);

    /// At the start, on the caller's thread: clears the file's names, keeps a damaged log aside, opens the file and
    /// mends it (see FileNames and Mending); gives what it holds. Throws std::runtime_error for a file that cannot be
    /// opened or written at all.
    PlayersTable::Read Open();
    /// Writes it into the file at the name, and keeps it as what the file is to hold; gives why it failed, nothing
    /// once it is on the disk. Takes the write's player.
    std::optional<Failure> Take(Write& write);
    /// Writes again the players whose latest write failed, with what they have by now; a damaged file is mended first
    /// where a repair is due, or this is the `last` try.
    void WriteTheMissing(bool last = false);
    /// Whether players wait to be written again.
    bool Behind() const { return !missing.empty(); }
    /// The players that a write of others put on the disk at last, since the last call; by uid.
    std::vector<std::string> TakeWrittenAtLast() { return std::exchange(writtenAtLast, {}); }
    /// Who is not on the disk, and why, in a sentence for the person at the big screen; empty once everyone is.
    std::string Unsaved() const;
    /// When they are next to be tried.
    std::chrono::steady_clock::time_point RetryAt() const { return retryAt; }
    /// A fresh file, with everyone, in place of one that was deleted, moved or replaced.
    void StayWithTheFile();
    /// Folds the log into the file, so that a damaged log costs one batch at most.
    void Checkpoint();

private:
    struct Kept {
        std::uint64_t order = 0;  // of the first visit
        SavedPlayer player;
    };

    template <class Statements>
    std::optional<Failure> Attempt(const Statements& statements);
    std::optional<Failure> Perform(const Write& write);
    /// Mends the file that a write found damaged, and writes everyone into it. On a failure the store stays on the
    /// damaged file, or on none where that cannot be opened either, and the players wait for the next try.
    std::optional<Failure> Repair();
    /// At the start: the file at the name, mended where it is damaged, and salvaged whatever its check says when it is
    /// `cut` short (Mending::CutShort). `alone` keeps it from other programs, for the log's index to be kept in memory.
    PlayersTable::Read ReadMended(bool cut, bool alone);
    /// At the start: tells the person at the big screen when the file or its folder cannot be written.
    void SayWhetherItCanBeWritten();
    /// What was read goes in memory only: the file at the name is to be made afresh, with everyone, once it can be.
    void Unmade(Failure why);
    /// Everyone into a fresh file, made whole beside the name and then moved there in one step; on a failure the file
    /// at the name, if there is one, is as it was. With `keptAs`, what stands at the name is given a second name there
    /// first, with its logs.
    std::optional<Failure> WriteAfresh(std::filesystem::path* keptAs = nullptr);
    /// Whether the folder is there to look for the file in: false where it was gone, and was made again with everyone
    /// in it, or could not be.
    bool StayInTheFolder();
    /// Closes the connection to a file that has gone, leaving what stands at its names alone.
    void LetGo();
    /// Tries again to make the file that could not be made.
    void Remake();
    /// In the order of their first visits.
    std::vector<SavedPlayer> Everyone() const;
    /// Everyone into the file in one go; when that fails they are all missing.
    std::optional<Failure> WriteEveryone();
    void Keep(SavedPlayer player);
    /// After a write: what the file is to hold, and who is not in it yet.
    void Keep(Write& write, bool failed);
    /// Those that wait, written at last.
    void Written(const std::vector<SavedPlayer>& players);
    /// The players that wait are tried again a retry interval from now, for this reason.
    void Behind(Failure why);

    const std::filesystem::path named;        // as given
    std::optional<FileNames::Folder> folder;  // that holds it, once it is open
    std::filesystem::path path;               // through the folder; empty for a store in memory
    std::filesystem::path movedTo;            // where the folder was said to be, once it was moved
    Notices& notices;
    Patience& patience;
    std::optional<Database> database;
    std::optional<FileNames::Identity> opened;      // the file it has open
    std::map<std::string, Kept, std::less<>> kept;  // by uid: everyone, as the file is to hold them
    std::uint64_t keptOrder = 0;
    std::set<std::string, std::less<>> missing;       // uids that are to be written again
    std::set<std::string, std::less<>> failedLatest;  // of those, whose latest change failed
    bool fileLost = false;  // the file that held the others has left its name, and none has taken its place yet
    std::chrono::steady_clock::time_point retryAt;
    std::optional<Failure> behindBecause;          // the latest failure that left players unwritten
    std::vector<std::string> writtenAtLast;        // uids, until taken
    bool mended = false;                           // during this run: damage that a write finds is mended once
    bool damaged = false;                          // a write found damage that is not mended yet
    std::chrono::steady_clock::time_point mendAt;  // no sooner, after a repair that failed
    // Why the file at the name is still to be made afresh with everyone; nothing while the store has it open.
    std::optional<Failure> unmade;
};

}  // namespace palisk::store
