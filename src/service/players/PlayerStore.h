#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Json.h"

struct sqlite3;

namespace palisk {

struct SavedPlayer {
    std::string uid;
    std::string nickname;
    std::string tokenHash;
    Json data = Json::Object();  // what the game stored, by key
    std::int64_t visit = 0;      // when the player last took a seat, on the store's own count; 0 for never
    std::int64_t id = 0;         // names the player to phones, in this run only
    std::int64_t row = 0;        // its rowid in the file, where it was read from one; 0 for not known
};

/// The players of one title, in an SQLite file.
///
/// Everything is read when it opens, so look-ups never touch the disk. Changes show at once and are written in order on
/// a thread of its own; each write carries the whole player, so a later one makes up for one that failed. Once the
/// writes in hand are done the write-ahead log is folded into the file, so that a damaged log costs one batch at most.
///
/// Nothing that was taken in is lost while the game runs. A player whose write failed, on a full disk say, is written
/// again with all it has by then, once a write goes through and every second meanwhile, and once more as the store
/// closes. Before each write the store makes sure that the file at its path is still the one that it has open;
/// when that was deleted or replaced, every player goes into a fresh file there, another file that took its place is
/// kept beside it, and TakeNotices says so. A change that the caller takes back when it fails (SetDataNow, SetToken) is
/// not written again.
///
/// The frame waits for the disk only in SetDataNow, and for another program that holds the file for kLongestHold at
/// most. Add and SetToken, for a phone that is to be told of the change once it is on the disk, hand back their write's
/// ticket; its outcome carries it.
///
/// The store never refuses a player. Beyond its capacity it drops whom nobody would miss, the oldest first: players
/// that the game stored nothing for and that nobody holds (see `held`). When there is nobody like that, it grows.
///
/// A damaged file does not stop it. At the start, and at the first write that finds damage, it rebuilds damaged indexes
/// or else copies every row that can still be read into a fresh file and keeps the damaged one beside it under a dated
/// name; a write-ahead log that could not be applied whole is kept beside it too. TakeNotices says so in plain words.
class PlayerStore {
public:
    static constexpr std::size_t kCapacity = 1000;                 // players
    static constexpr std::chrono::milliseconds kLongestHold{100};  // that SetDataNow waits for another program's lock

    /// The end of one write: it is on the disk unless there is an error.
    struct Outcome {
        std::string uid;
        bool ofData = false;       // it was asked for by SetData or SetDataNow
        std::string error;         // the end of a plain sentence: "the disk is full"; empty once it is on the disk
        std::string detail;        // what the database said, for the log
        bool undone = false;       // SetDataNow or SetToken took the change back
        std::uint64_t ticket = 0;  // names the write, as Add or SetToken handed it back
    };
    /// A player that Add took in, and the ticket of its write.
    struct Added {
        const SavedPlayer& player;
        std::uint64_t write;
    };

    /// Without a file nothing outlives the store. Throws std::runtime_error for a file that cannot be opened or written
    /// at all, such as one in a folder that may not be written; damage is mended instead (see above), and a row whose
    /// data is damaged only goes to a table of its own.
    explicit PlayerStore(const std::filesystem::path& file = {});
    /// Finishes the writes that are under way.
    ~PlayerStore();

    /// In the order of their first visit. Players never move; they leave only when Add drops them.
    const std::list<SavedPlayer>& Players() const { return players; }
    const SavedPlayer* Find(std::string_view uid) const;
    const SavedPlayer* FindByToken(std::string_view token) const;
    const SavedPlayer* FindById(std::int64_t id) const;
    /// A player whose name would be taken for this one (Nickname::Same), without a walk through every player.
    const SavedPlayer* FindByName(std::string_view nickname) const;
    /// A player whose row could not be read, and was set aside in the file, untouched; null for any other token.
    const SavedPlayer* FindUnreadable(std::string_view token) const;
    /// Starts that player afresh, with the same name and token and nothing stored. The row set aside stays.
    const SavedPlayer& StartAfresh(const SavedPlayer& unreadable);
    /// Counts the changes to who is stored and to the order of their visits.
    std::uint64_t Changes() const { return changes; }

    /// May drop players, others than the one it adds, to stay within `capacity`.
    Added Add(std::string nickname, std::string_view token);
    /// The player has taken a seat: the latest visit. Its record stays in memory for the rest of the run, as the seat
    /// refers to it, also should the player be dropped once nobody holds it.
    void Visit(const SavedPlayer& player);
    /// The former token stops working. Should the new one not be written, it works again, and the outcome says undone.
    /// Gives the write's ticket; 0, and nothing changes, for no such player.
    std::uint64_t SetToken(std::string_view uid, std::string_view token);
    void SetData(std::string_view uid, std::string_view key, Json value);
    /// SetData, back once the change is on the disk. When it could not be written the player's data is as it was
    /// before, and the reason comes back, as in Outcome::error; empty means stored. Its outcome is reported as well.
    std::string SetDataNow(std::string_view uid, std::string_view key, Json value);

    /// Takes back the changes whose writes failed, where the caller asked for that (SetToken).
    std::vector<Outcome> TakeOutcomes();
    /// Sentences for the person at the big screen about the file itself: what was mended, what was kept aside, where.
    std::vector<std::string> TakeNotices();
    void WaitForWrites();

    std::size_t capacity = kCapacity;  // players, before the store drops those nobody would miss
    /// Whether someone still refers to a player that took a seat in this run, so that it may not be dropped.
    std::function<bool(const SavedPlayer&)> held = [](const SavedPlayer&) { return true; };

private:
    struct Write {
        SavedPlayer player;
        bool ofData;
        bool drop = false;             // the player leaves the file
        std::vector<SavedPlayer> all;  // in place of `player`: everyone, after a repair during the run
        std::uint64_t ticket = 0;
        bool undoable = false;  // when it fails the change is taken back, so the file is to keep what it had
    };
    /// What the file is to hold, as the writer knows it.
    struct Kept {
        std::uint64_t order = 0;  // of the first visit, as in `players`
        SavedPlayer player;
    };
    struct FileIdentity {
        std::uint64_t device = 0, inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    struct Failure {
        int code = 0;  // SQLite's primary result code
        std::string detail;
    };

    /// Before SQLite opens anything: keeps aside what stands at the file's names and cannot be used, and makes a fresh
    /// file where there is none.
    void ClearTheNames();
    void Open();
    void ReadAll();
    /// Before SQLite opens the file, and so applies and later removes the write-ahead log: keeps a damaged log aside.
    void KeepDamagedLog();
    /// Tries the file and mends it; false when it is sound.
    /// `reading` at the start: into memory as well.
    bool Mend(bool reading);
    void Salvage(bool reading);
    void Notice(std::string sentence, std::string detail);
    void SetAside(const std::vector<std::int64_t>& damagedRows);
    /// False when there is nobody to drop.
    bool DropOneNobodyMisses();
    void Unindex(const SavedPlayer& player);
    void Index(SavedPlayer& player);
    SavedPlayer* Storing(std::string_view uid);
    std::uint64_t Enqueue(Write write);
    void WriteUntilStopped();
    std::optional<Failure> Perform(const Write& write);
    /// After a write: what the file is to hold, and who is not in it yet.
    void Keep(Write& write, bool failed);
    void Keep(SavedPlayer player);
    /// Writes again the players whose latest write failed.
    void WriteTheMissing();
    /// Before a write: a fresh file, with everyone, in place of one that was deleted or replaced.
    void StayWithTheFile();
    std::optional<FileIdentity> IdentityAtPath() const;
    void Checkpoint();
    static int WhileBusy(void* store, int tries);

    std::filesystem::path path;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
    std::list<SavedPlayer> players;
    // Every hello looks a token up, and a stranger may send thousands a second.
    std::map<std::string, SavedPlayer*, std::less<>> byToken;  // by token hash; the first with a hash, as in the file
    std::multimap<std::string, SavedPlayer*, std::less<>> byName;  // by Nickname::Key
    std::vector<SavedPlayer> unreadable;
    std::set<const SavedPlayer*> seated;  // in this run
    std::list<SavedPlayer> dropped;       // that had been seated in this run, for the seats that refer to them
    std::int64_t lastVisit = 0;
    std::int64_t lastId = 0;
    std::uint64_t changes = 0;
    bool mended = false;  // during this run: damage that a write finds is mended once

    std::mutex mutex;  // guards the seven below
    std::deque<Write> writes;
    std::vector<Outcome> outcomes;
    std::vector<std::pair<std::string, std::string>> notices;  // the sentence, and the details for the log
    std::uint64_t lastTicket = 0;
    std::uint64_t doneTicket = 0;
    bool rewriteAll = false;  // the file was rebuilt during the run, and only memory has everyone
    bool stopping = false;
    std::condition_variable changed;
    std::map<std::uint64_t, std::function<void()>> undos;  // by ticket, on the main thread: what takes a change back

    // The writer's own.
    std::map<std::string, Kept, std::less<>> kept;  // by uid: everyone, as the file is to hold them
    std::uint64_t keptOrder = 0;
    std::set<std::string, std::less<>> missing;  // uids whose latest write failed
    std::chrono::steady_clock::time_point retryAt;
    std::chrono::steady_clock::time_point busySince;
    std::optional<FileIdentity> opened;  // the file it has open
    // When SetDataNow began to wait, in steady nanoseconds; 0 while it does not.
    std::atomic<std::int64_t> frameWaitsSince = 0;
    std::thread writer;
};

}  // namespace palisk
