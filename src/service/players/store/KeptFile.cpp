#include "service/players/store/KeptFile.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "service/players/store/FileNames.h"
#include "service/players/store/Mending.h"
#include "service/players/store/Notices.h"
#include "service/players/store/Patience.h"

namespace palisk::store {
namespace {

constexpr std::chrono::seconds kRetryInterval{1};  // between tries to write the players whose write failed

/// "all 78 players are", "the 1 player is", "no players are"; capitalised to start a sentence.
std::string TheyAre(std::size_t count, bool capital = true) {
    std::string they = count == 0   ? "no players are"
                       : count == 1 ? "the 1 player is"
                                    : fmt::format("all {} are", Counted(count, "player"));
    if (capital) they[0] = char(they[0] - 'a' + 'A');
    return they;
}

}  // namespace

KeptFile::KeptFile(std::filesystem::path file, Notices& told, Patience& waits)
    : named(std::move(file)), notices(told), patience(waits) {}

PlayersTable::Read KeptFile::Open() {
    PlayersTable::Read read;
    try {
        if (!named.empty()) {
            folder.emplace(named.parent_path());
            path = folder->In(named.filename());
        }
        try {
            FileNames::Clear(path, notices);
        } catch (const StoreError& error) {
            if (error.code != SQLITE_FULL) throw;
            notices.Add(
                "The players' file cannot be made while the disk is full; the game goes on, and makes it once "
                "there is room.",
                fmt::format("{} cannot be made: {}", named.string(), error.what()));
            Unmade({error.code, error.what()});
            return read;
        }
        Mending::KeepDamagedLog(path, notices);
        const bool cut = !path.empty() && Mending::CutShort(path, notices);
        try {
            read = ReadMended(cut, false);
        } catch (const StoreError& error) {
            if (error.code != SQLITE_FULL) throw;
            read = ReadMended(cut, true);
            if (database) {
                notices.Add(
                    "Nothing new can be saved while the disk is full; the game goes on, and saves once there "
                    "is room.",
                    fmt::format("{} is read with the index of its log in memory, as the disk is full: {}",
                                named.string(), error.what()));
            }
        }
    } catch (const StoreError& error) {
        throw std::runtime_error(fmt::format("cannot use the players' file {}: {} ({})", named.string(),
                                             InPlainWords(error.code), error.what()));
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("cannot use the players' file {}: {}", named.string(), error.what()));
    }
    for (const SavedPlayer& player : read.players) Keep(player);
    if (database) {
        opened = FileNames::IdentityOf(path);
        SayWhetherItCanBeWritten();
    } else {
        Unmade({SQLITE_FULL, "there is no room for the mended players' file"});
    }
    return read;
}

PlayersTable::Read KeptFile::ReadMended(bool cut, bool alone) {
    database.reset();
    database.emplace(path, &patience);
    // The index then lives in the connection's memory, rather than in a file beside the players' file.
    if (alone) database->Execute("PRAGMA locking_mode = EXCLUSIVE");
    std::optional<PlayersTable::Read> unwritten;
    try {
        unwritten = cut ? Mending::Salvage(database, path, notices, patience)
                        : Mending::Mend(database, path, notices, patience);
    } catch (const StoreError& error) {
        if (path.empty() || !IsDamage(error.code)) throw;
        // The file passed its check but a page broke as it was read.
        unwritten = Mending::Salvage(database, path, notices, patience);
    }
    if (unwritten) return std::move(*unwritten);
    try {
        return PlayersTable::ReadAll(*database);
    } catch (const StoreError& error) {
        if (path.empty() || !IsDamage(error.code)) throw;
        unwritten = Mending::Salvage(database, path, notices, patience);
        return unwritten ? std::move(*unwritten) : PlayersTable::ReadAll(*database);
    }
}

void KeptFile::SayWhetherItCanBeWritten() {
    if (path.empty()) return;
    std::optional<Failure> refused;
    if (database->ReadOnly()) refused = Failure{SQLITE_READONLY, "it is open for reading only"};
    try {
        // Takes the write lock and gives it back: what a write needs of the file, its log and their folder.
        database->Execute("BEGIN IMMEDIATE");
        database->Execute("ROLLBACK");
    } catch (const StoreError& error) {
        database->TryExecute("ROLLBACK");
        // Another program's hold passes, and a full disk the start has told of.
        if (!refused && error.code != SQLITE_BUSY && error.code != SQLITE_LOCKED && error.code != SQLITE_FULL) {
            refused = Failure{error.code, error.what()};
        }
    }
    const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    if (refused) {
        notices.Add(fmt::format("Players cannot be saved: {} ({}). The game goes on and keeps every player in memory "
                                "while it runs; a player who is not saved is told so.",
                                InPlainWords(refused->code), FileNames::Shown(path).string()),
                    fmt::format("{} cannot be written: {}", FileNames::Shown(path).string(), refused->detail));
    } else if (access(folder.c_str(), W_OK) != 0) {
        notices.Add(fmt::format("The folder {} cannot be written, so the players' file cannot be made afresh there "
                                "should it be damaged or go; the game goes on.",
                                FileNames::Shown(folder).string()),
                    fmt::format("{} cannot be written: {}", FileNames::Shown(folder).string(), std::strerror(errno)));
    }
}

void KeptFile::Unmade(Failure why) {
    database.reset();
    opened.reset();
    unmade = why;
    for (const auto& [uid, each] : kept) missing.insert(uid);
    Behind(std::move(why));
}

void KeptFile::Behind(Failure why) {
    behindBecause = std::move(why);
    retryAt = std::chrono::steady_clock::now() + kRetryInterval;
}

void KeptFile::Written(const std::vector<SavedPlayer>& players) {
    for (const SavedPlayer& player : players) {
        failedLatest.erase(player.uid);
        if (missing.erase(player.uid)) writtenAtLast.push_back(player.uid);
    }
}

std::optional<Failure> KeptFile::WriteAfresh(std::filesystem::path* keptAs) {
    const std::filesystem::path fresh = FileNames::Fresh(path);
    const std::vector<SavedPlayer> everyone = Everyone();
    try {
        {
            Database made = PlayersTable::MakeEmptyFile(fresh, &patience);
            PlayersTable::PutAll(made, everyone);
            made.Checkpoint();
        }
        // As its connection closed it folded its log into the file; a log still there did not fit.
        if (std::filesystem::exists(FileNames::WithSuffix(fresh, "-wal"))) {
            throw StoreError(SQLITE_FULL, "the fresh file's log could not be folded into it");
        }
        if (keptAs) {
            std::error_code error;
            *keptAs = FileNames::KeepAside(path, "replaced", error);
            if (error) throw std::filesystem::filesystem_error("cannot be kept aside", path, *keptAs, error);
        }
        // What stands at the log's names is of a file that has gone, whose players are all in the fresh one.
        for (const char* suffix : {"-wal", "-shm"}) std::filesystem::remove(FileNames::WithSuffix(path, suffix));
        std::filesystem::rename(fresh, path);
        FileNames::FlushFolderOf(path);
        database.emplace(path, &patience);
        opened = FileNames::IdentityOf(path);
    } catch (const StoreError& error) {
        FileNames::RemoveWithLogs(fresh);
        return Failure{error.code, error.what()};
    } catch (const std::filesystem::filesystem_error& error) {
        FileNames::RemoveWithLogs(fresh);
        return Failure{IsNoRoom(error.code()) ? SQLITE_FULL : SQLITE_CANTOPEN, error.what()};
    }
    patience.GotThrough();
    Written(everyone);
    missing.clear();
    failedLatest.clear();
    fileLost = false;
    unmade.reset();
    return std::nullopt;
}

void KeptFile::Remake() {
    // A folder that is gone is made again as the store looks at it, and the file with it.
    if (!unmade || unmade->code == kFolderGone) return;
    const bool full = unmade->code == SQLITE_FULL;
    if (const std::optional<Failure> failure = WriteAfresh()) {
        Unmade(*failure);
        return;
    }
    notices.Add(
        full ? fmt::format("There is room on the disk again: the {} kept while the game ran {} in the "
                           "players' file now.",
                           Counted(kept.size(), "player"), kept.size() == 1 ? "is" : "are")
             : std::string(),
        fmt::format("{} is made afresh, with {}", FileNames::Shown(path).string(), Counted(kept.size(), "player")));
}

std::optional<Failure> KeptFile::Take(Write& write) {
    StayWithTheFile();
    Remake();
    std::optional<Failure> failure = Perform(write);
    if (failure && IsDamage(failure->code) && !path.empty() && !mended) {
        damaged = true;
        if (std::chrono::steady_clock::now() >= mendAt) {
            std::optional<Failure> unmended = Repair();
            failure = unmended ? std::move(unmended) : Perform(write);
        }
    }
    Keep(write, failure.has_value());
    if (failure) Behind(*failure);
    return failure;
}

template <class Statements>
std::optional<Failure> KeptFile::Attempt(const Statements& statements) {
    if (!database) return unmade ? *unmade : Failure{SQLITE_CANTOPEN, "the players' file is not open"};
    try {
        statements(*database);
        patience.GotThrough();
        return std::nullopt;
    } catch (const StoreError& error) {
        return Failure{error.code, error.what()};
    } catch (const std::exception& error) {
        return Failure{SQLITE_ERROR, error.what()};
    }
}

std::optional<Failure> KeptFile::Perform(const Write& write) {
    return Attempt([&](Database& file) {
        if (write.drop) {
            PlayersTable::Remove(file, write.player.uid);
        } else {
            PlayersTable::Put(file, write.player);
        }
    });
}

std::optional<Failure> KeptFile::Repair() {
    try {
        database.reset();
        database.emplace(path, &patience);
        if (Mending::Mend(database, path, notices, patience, kept.size())) {
            damaged = false;
            mended = true;
            // What could be read is in memory already, with what the damaged file lacked.
            Unmade({SQLITE_FULL, "there is no room for the mended players' file"});
            return unmade;
        }
        opened = FileNames::IdentityOf(path);
    } catch (const std::exception& error) {
        const bool first = mendAt == std::chrono::steady_clock::time_point();
        mendAt = std::chrono::steady_clock::now() + kRetryInterval;
        // The damaged file still holds what it held; reads and writes of rows that are whole still go through.
        if (!database) {
            try {
                database.emplace(path, &patience);
                opened = FileNames::IdentityOf(path);
            } catch (const std::exception&) {
                database.reset();
            }
        }
        Failure failure{SQLITE_CORRUPT, fmt::format("{} is damaged, and could not be mended: {}",
                                                    FileNames::Shown(path).string(), error.what())};
        notices.Add(first ? "The players' file is damaged, and a mended copy of it could not be made. Every player is "
                            "kept, and the game tries again while it runs and as it closes."
                          : std::string(),
                    failure.detail);
        for (const auto& [uid, each] : kept) missing.insert(uid);
        Behind(failure);
        return failure;
    }
    damaged = false;
    mended = true;
    // The file was rebuilt from what could be read of it; what it is to hold has the rest.
    return WriteEveryone();
}

std::vector<SavedPlayer> KeptFile::Everyone() const {
    std::vector<const Kept*> order;
    order.reserve(kept.size());
    for (const auto& [uid, each] : kept) order.push_back(&each);
    std::ranges::sort(order, {}, &Kept::order);
    std::vector<SavedPlayer> everyone;
    everyone.reserve(order.size());
    for (const Kept* each : order) everyone.push_back(each->player);
    return everyone;
}

std::optional<Failure> KeptFile::WriteEveryone() {
    const std::vector<SavedPlayer> everyone = Everyone();
    std::optional<Failure> failure = Attempt([&](Database& file) { PlayersTable::PutAll(file, everyone); });
    if (failure) {
        // Kept as missing, to be written with the next write that goes through.
        for (const SavedPlayer& player : everyone) missing.insert(player.uid);
        Behind(*failure);
    } else {
        Written(everyone);
    }
    return failure;
}

void KeptFile::Keep(SavedPlayer player) {
    const auto found = kept.find(player.uid);
    if (found != kept.end()) {
        found->second.player = std::move(player);
    } else {
        std::string uid = player.uid;
        kept.emplace(std::move(uid), Kept{++keptOrder, std::move(player)});
    }
}

void KeptFile::Keep(Write& write, bool failed) {
    if (write.drop) {
        kept.erase(write.player.uid);
        missing.erase(write.player.uid);
        failedLatest.erase(write.player.uid);
        return;
    }
    // Taken back by the caller: the file is to keep what it had, and is behind only if it was before.
    if (failed && write.undoable) return;
    if (failed) {
        missing.insert(write.player.uid);
        failedLatest.insert(write.player.uid);
    } else {
        missing.erase(write.player.uid);
        failedLatest.erase(write.player.uid);
    }
    Keep(std::move(write.player));
}

void KeptFile::WriteTheMissing(bool last) {
    if (unmade) return Remake();
    // Everyone goes into the mended file, the missing with the rest.
    if (damaged && !mended && (last || std::chrono::steady_clock::now() >= mendAt)) {
        Repair();
        return;
    }
    if (missing.empty()) return;
    std::vector<SavedPlayer> again;
    for (const std::string& uid : missing) {
        if (const auto found = kept.find(uid); found != kept.end()) again.push_back(found->second.player);
    }
    if (again.empty()) return missing.clear();
    if (const std::optional<Failure> failure = Attempt([&](Database& file) { PlayersTable::PutAll(file, again); })) {
        Behind(*failure);
    } else {
        Written(again);
    }
}

std::string KeptFile::Unsaved() const {
    constexpr std::size_t kMostNamed = 8;
    std::vector<std::string> named;
    std::size_t unwritten = 0;
    for (const SavedPlayer& player : Everyone()) {
        // Those that wait only to go into a fresh file are in the one at the name still, as they were read.
        if (!missing.contains(player.uid) || !(fileLost || failedLatest.contains(player.uid))) continue;
        if (++unwritten <= kMostNamed) named.push_back(player.nickname);
    }
    if (path.empty() || unwritten == 0) return {};
    if (unwritten > kMostNamed) named.push_back(fmt::format("{} more", unwritten - kMostNamed));
    std::error_code error;
    const bool there = std::filesystem::is_regular_file(path, error);
    return fmt::format("{} could not be saved ({}): {}. {}", Counted(unwritten, "player"), fmt::join(named, ", "),
                       InPlainWords(behindBecause ? behindBecause->code : SQLITE_CANTOPEN),
                       there ? fmt::format("The players' file {} keeps what was saved of them before.",
                                           FileNames::Shown(path).string())
                             : fmt::format("No players' file stands at {}, so nothing of them is on the disk.",
                                           FileNames::Shown(path).string()));
}

void KeptFile::StayWithTheFile() {
    if (path.empty() || !StayInTheFolder() || !opened) return;
    const std::optional<FileNames::Identity> there = FileNames::IdentityOf(path);
    if (there == opened) return;
    fileLost = true;
    LetGo();
    // Renamed within its folder, it is found there under its new name, which says what happened to it.
    const std::optional<std::filesystem::path> renamed =
        there ? std::nullopt : FileNames::NowNamed(path.parent_path(), *opened);
    opened.reset();
    std::filesystem::path aside;
    // Whoever put it there may want it: it is kept beside under a dated name with its log, unless that is empty, as
    // the store's own is, which it folds in after every batch, and the fresh file takes the name from it. The log of a
    // file that has gone is the store's own, which memory has, and goes as the fresh file takes the name.
    if (there) {
        std::error_code error;
        const std::filesystem::path log = FileNames::WithSuffix(path, "-wal");
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(log, error)) &&
            std::filesystem::file_size(log, error) == 0) {
            std::filesystem::remove(log, error);
        }
    }
    const std::optional<Failure> failure = WriteAfresh(there ? &aside : nullptr);
    if (failure) Unmade(*failure);
    const std::string what = there     ? "replaced"
                             : renamed ? fmt::format("renamed to {}", renamed->filename().string())
                                       : "deleted";
    const std::string where =
        aside.empty() || !std::filesystem::exists(std::filesystem::symlink_status(aside))
            ? ""
            : fmt::format("; the file that took its place is kept as {}, beside it", aside.filename().string());
    const std::string in = FileNames::FolderShown(path);
    notices.Add(fmt::format("The players' file was {} while the game ran. {} in {}{}.", what,
                            failure ? fmt::format("{} kept, and written into a fresh one once it can be made",
                                                  TheyAre(kept.size()))
                                    : fmt::format("{} written again into a fresh one", TheyAre(kept.size())),
                            in, where),
                fmt::format("{} was {}; {} written again into a fresh file{}{}", FileNames::Shown(path).string(), what,
                            TheyAre(kept.size(), false), where, failure ? ", which failed: " + failure->detail : ""));
}

bool KeptFile::StayInTheFolder() {
    switch (folder->Look()) {
        case FileNames::Folder::Standing::AtItsName: movedTo.clear(); return true;
        case FileNames::Folder::Standing::Moved:
            // It is followed: it holds the file that the store has open, and the folder at the name may be another
            // game's now.
            if (const std::filesystem::path where = folder->Where(); where != movedTo) {
                movedTo = where;
                notices.Add(fmt::format("The players' folder {} was moved to {} while the game ran, and the game "
                                        "goes on saving there. {} in {}.",
                                        folder->Name().string(), where.string(), TheyAre(kept.size()),
                                        (where / named.filename()).string()),
                            fmt::format("{} was moved to {}; {} saved there", folder->Name().string(), where.string(),
                                        TheyAre(kept.size(), false)));
            }
            return true;
        case FileNames::Folder::Standing::Gone: break;
    }
    fileLost = true;
    LetGo();
    opened.reset();
    const bool toldBefore = unmade && unmade->code == kFolderGone;
    try {
        folder->MakeAgain();
    } catch (const std::exception& error) {
        if (!toldBefore) {
            notices.Add(fmt::format("The players' folder {} is gone, and cannot be made again ({}). {} kept, and "
                                    "written into it once it can be made.",
                                    folder->Name().string(), error.what(), TheyAre(kept.size())),
                        fmt::format("{} is gone, and cannot be made again: {}", folder->Name().string(), error.what()));
        }
        Unmade({kFolderGone, error.what()});
        return false;
    }
    const std::optional<Failure> failure = WriteAfresh();
    if (failure) Unmade(*failure);
    notices.Add(
        fmt::format("The players' folder {} was gone while the game ran. It is made again, and {} {}.",
                    folder->Name().string(), TheyAre(kept.size(), false),
                    failure ? "kept, and written into a fresh file there once it can be made"
                            : "written into a fresh file there"),
        fmt::format("{} was gone; it is made again, and {} written into a fresh file there{}", folder->Name().string(),
                    TheyAre(kept.size(), false), failure ? ", which failed: " + failure->detail : ""));
    return false;
}

void KeptFile::LetGo() {
    if (!database) return;
    // As it closes, the connection would fold its log into the file that has gone, and delete the log at the path.
    database->KeepLogOnClose();
    database.reset();
}

void KeptFile::Checkpoint() {
    // Truncated, so that a log found at the next start holds only what was not folded in, and can be judged by that.
    if (database) database->Checkpoint();
}

}  // namespace palisk::store
