#include "service/players/store/KeptFile.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <system_error>
#include <utility>

#include "service/players/store/Mending.h"
#include "service/players/store/Notices.h"
#include "service/players/store/Patience.h"

namespace palisk::store {
namespace {

constexpr std::chrono::seconds kRetryInterval{1};  // between tries to write the players whose write failed

}  // namespace

KeptFile::KeptFile(std::filesystem::path file, Notices& told, Patience& waits)
    : path(std::move(file)), notices(told), patience(waits) {}

PlayersTable::Read KeptFile::Open() {
    PlayersTable::Read read;
    try {
        FileNames::Clear(path, notices);
        Mending::KeepDamagedLog(path, notices);
        database.emplace(path, &patience);
        try {
            Mending::Mend(database, path, notices, patience);
            read = PlayersTable::ReadAll(*database);
        } catch (const StoreError& error) {
            if (path.empty() || !IsDamage(error.code)) throw;
            // The file passed its check but a page broke as it was read.
            Mending::Salvage(database, path, notices, patience);
            read = PlayersTable::ReadAll(*database);
        }
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("cannot use the players' file {}: {}", path.string(), error.what()));
    }
    for (const SavedPlayer& player : read.players) Keep(player);
    opened = FileNames::IdentityOf(path);
    return read;
}

std::optional<Failure> KeptFile::Take(Write& write) {
    StayWithTheFile();
    std::optional<Failure> failure = Perform(write);
    if (failure && IsDamage(failure->code) && !path.empty() && !std::exchange(mended, true)) {
        failure = MendAndRetry(write);
    }
    Keep(write, failure.has_value());
    return failure;
}

template <class Statements>
std::optional<Failure> KeptFile::Attempt(const Statements& statements) {
    if (!database) return Failure{SQLITE_CANTOPEN, "the players' file is not open"};
    try {
        statements(*database);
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

std::optional<Failure> KeptFile::MendAndRetry(const Write& write) {
    try {
        database.reset();
        database.emplace(path, &patience);
        Mending::Mend(database, path, notices, patience);
        opened = FileNames::IdentityOf(path);
    } catch (const std::exception& error) {
        return Failure{SQLITE_CORRUPT, error.what()};
    }
    // The file was rebuilt from what could be read of it; what it is to hold has the rest.
    WriteEveryone();
    return Perform(write);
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
        retryAt = std::chrono::steady_clock::now() + kRetryInterval;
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
    if (failed) retryAt = std::chrono::steady_clock::now() + kRetryInterval;
    if (write.drop) {
        kept.erase(write.player.uid);
        missing.erase(write.player.uid);
        return;
    }
    // Taken back by the caller: the file is to keep what it had, and is behind only if it was before.
    if (failed && write.undoable) return;
    if (failed) {
        missing.insert(write.player.uid);
    } else {
        missing.erase(write.player.uid);
    }
    Keep(std::move(write.player));
}

void KeptFile::WriteTheMissing() {
    if (missing.empty() || !database) return;
    std::vector<SavedPlayer> again;
    for (const std::string& uid : missing) {
        if (const auto found = kept.find(uid); found != kept.end()) again.push_back(found->second.player);
    }
    if (again.empty()) return missing.clear();
    if (!Attempt([&](Database& file) { PlayersTable::PutAll(file, again); })) {
        missing.clear();
    } else {
        retryAt = std::chrono::steady_clock::now() + kRetryInterval;
    }
}

void KeptFile::StayWithTheFile() {
    if (path.empty() || !opened) return;
    const std::optional<FileNames::Identity> there = FileNames::IdentityOf(path);
    if (there == opened) return;
    if (database) {
        // As it closes, the connection would fold its log into the file that has gone, and delete the log at the path.
        database->KeepLogOnClose();
        database.reset();
    }
    std::filesystem::path aside;
    std::optional<Failure> failure;
    try {
        // Whoever put it there may want it: it goes aside with its log, which the store folds in after every batch
        // and so leaves empty when it is its own. The log of a file that was deleted is the store's own, which memory
        // has, and goes as the fresh file is made.
        std::error_code error;
        if (there) aside = FileNames::MoveAside(path, "replaced", error);
        if (error) {
            failure =
                Failure{SQLITE_CANTOPEN, fmt::format("{} cannot be moved aside: {}", path.string(), error.message())};
        } else {
            database.emplace(PlayersTable::MakeEmptyFile(path, &patience));
            opened = FileNames::IdentityOf(path);
        }
    } catch (const StoreError& error) {
        failure = Failure{error.code, error.what()};
    } catch (const std::exception& error) {
        failure = Failure{SQLITE_CANTOPEN, error.what()};
    }
    const std::optional<Failure> written = WriteEveryone();
    if (!failure) failure = written;
    const std::string where = aside.empty() ? ""
                                            : fmt::format("; the file that took its place is kept as {}, beside it",
                                                          aside.filename().string());
    notices.Add(
        fmt::format("The players' file was {} while the game ran. Every player is written again into a fresh one{}.",
                    there ? "replaced" : "deleted", where),
        fmt::format("{} was {}; {} players are written again into a fresh file{}{}", path.string(),
                    there ? "replaced" : "deleted", kept.size(), where,
                    failure ? ", which failed: " + failure->detail : ""));
}

void KeptFile::Checkpoint() {
    // Truncated, so that a log found at the next start holds only what was not folded in, and can be judged by that.
    if (database) database->Checkpoint();
}

}  // namespace palisk::store
