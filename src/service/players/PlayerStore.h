#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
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
};

/// The players of one title, in an SQLite file.
///
/// Everything is read when it opens, so look-ups never touch the disk. Changes show at once and are written in order on
/// a thread of its own; each write carries the whole player, so a later one makes up for one that failed.
class PlayerStore {
public:
    /// The end of one write: it is on the disk unless there is an error.
    struct Outcome {
        std::string uid;
        bool ofData = false;  // it was asked for by SetData
        std::string error;
    };

    /// Without a file nothing outlives the store. Throws std::runtime_error for a file that cannot be opened or read.
    explicit PlayerStore(const std::filesystem::path& file = {});
    /// Finishes the writes that are under way.
    ~PlayerStore();

    /// In the order of their first visit. Players never move or leave.
    const std::deque<SavedPlayer>& Players() const { return players; }
    const SavedPlayer* Find(std::string_view uid) const;
    const SavedPlayer* FindByToken(std::string_view token) const;

    const SavedPlayer& Add(std::string nickname, std::string_view token);
    /// The former token stops working.
    void SetToken(std::string_view uid, std::string_view token);
    void SetData(std::string_view uid, std::string_view key, Json value);

    std::vector<Outcome> TakeOutcomes();
    void WaitForWrites();

private:
    struct Write {
        SavedPlayer player;
        bool ofData;
    };

    void ReadAll();
    void Enqueue(const SavedPlayer& player, bool ofData);
    void WriteUntilStopped();
    std::string Commit(const SavedPlayer& player);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database;
    std::deque<SavedPlayer> players;

    std::mutex mutex;  // guards the three below
    std::deque<Write> writes;
    std::vector<Outcome> outcomes;
    bool stopping = false;
    std::condition_variable changed;
    std::thread writer;
};

}  // namespace palisk
