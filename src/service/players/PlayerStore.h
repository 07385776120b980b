#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <mutex>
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
};

/// The players of one title, in an SQLite file.
///
/// Everything is read when it opens, so look-ups never touch the disk. Changes show at once and are written in order on
/// a thread of its own; each write carries the whole player, so a later one makes up for one that failed.
///
/// The store never refuses a player. Beyond its capacity it drops whom nobody would miss, the oldest first: players
/// that the game stored nothing for and that have not taken a seat in this run. When there is nobody like that, it
/// grows.
class PlayerStore {
public:
    static constexpr std::size_t kCapacity = 1000;  // players

    /// The end of one write: it is on the disk unless there is an error.
    struct Outcome {
        std::string uid;
        bool ofData = false;  // it was asked for by SetData
        std::string error;
    };

    /// Without a file nothing outlives the store. Throws std::runtime_error for a file that cannot be opened or read;
    /// a row whose data is damaged only goes to a table of its own.
    explicit PlayerStore(const std::filesystem::path& file = {});
    /// Finishes the writes that are under way.
    ~PlayerStore();

    /// In the order of their first visit. Players never move; they leave only when Add drops them.
    const std::list<SavedPlayer>& Players() const { return players; }
    const SavedPlayer* Find(std::string_view uid) const;
    const SavedPlayer* FindByToken(std::string_view token) const;
    const SavedPlayer* FindById(std::int64_t id) const;
    /// A player whose row could not be read, and was set aside in the file, untouched; null for any other token.
    const SavedPlayer* FindUnreadable(std::string_view token) const;
    /// Starts that player afresh, with the same name and token and nothing stored. The row set aside stays.
    const SavedPlayer& StartAfresh(const SavedPlayer& unreadable);
    /// Counts the changes to who is stored and to the order of their visits.
    std::uint64_t Changes() const { return changes; }

    /// May drop players, others than the one it adds, to stay within `capacity`.
    const SavedPlayer& Add(std::string nickname, std::string_view token);
    /// The player has taken a seat: the latest visit, and kept for the rest of the run, as the seat refers to it.
    void Visit(const SavedPlayer& player);
    /// The former token stops working.
    void SetToken(std::string_view uid, std::string_view token);
    void SetData(std::string_view uid, std::string_view key, Json value);

    std::vector<Outcome> TakeOutcomes();
    void WaitForWrites();

    std::size_t capacity = kCapacity;  // players, before the store drops those nobody would miss

private:
    struct Write {
        SavedPlayer player;
        bool ofData;
        bool drop = false;  // the player leaves the file
    };

    void ReadAll();
    void SetAside(const std::vector<std::int64_t>& damagedRows);
    /// False when there is nobody to drop.
    bool DropOneNobodyMisses();
    void Unindex(const SavedPlayer& player);
    void Enqueue(const SavedPlayer& player, bool ofData);
    void WriteUntilStopped();
    std::string Commit(const SavedPlayer& player);
    std::string Drop(const SavedPlayer& player);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
    std::list<SavedPlayer> players;
    // Every hello looks a token up, and a stranger may send thousands a second.
    std::map<std::string, SavedPlayer*, std::less<>> byToken;  // by token hash; the first with a hash, as in the file
    std::vector<SavedPlayer> unreadable;
    std::set<const SavedPlayer*> seated;  // in this run
    std::int64_t lastVisit = 0;
    std::int64_t lastId = 0;
    std::uint64_t changes = 0;

    std::mutex mutex;  // guards the three below
    std::deque<Write> writes;
    std::vector<Outcome> outcomes;
    bool stopping = false;
    std::condition_variable changed;
    std::thread writer;
};

}  // namespace palisk
