#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "service/players/SavedPlayer.h"
#include "service/players/store/Writer.h"

namespace palisk {

/// The players of one title, in an SQLite file.
///
/// Everything is read when it opens, so look-ups never touch the disk. Changes show at once and are written in order on
/// a thread of its own; each write carries the whole player, so a later one makes up for one that failed. Once the
/// writes in hand are done the write-ahead log is folded into the file, so that a damaged log costs one batch at most.
///
/// The file stays in the folder that its path names at the start, which the store holds open, and which is the game's
/// locked folder in a game: moved while the game runs, the folder is followed, and TakeNotices says where it is now;
/// gone, it is made again at its name, locked in turn, and every player is written into a fresh file there.
///
/// Nothing that was taken in is lost while the game runs. A player whose write failed, on a full disk say, is written
/// again with all it has by then, once a write goes through and every second meanwhile, and once more as the store
/// closes. Before each write, every few seconds while nothing is written (store::Writer::kLookInterval) and as it
/// closes, the store makes sure that the file at its path is still the one that it has open; when that was deleted,
/// moved or replaced, every player goes into a fresh file there, another file that took its place keeps a second,
/// dated name beside it until the fresh file takes the name from it, and TakeNotices says so, or the log as it closes.
/// A change that the caller takes back when it fails (SetDataNow, SetToken) is not written again.
///
/// The frame waits for the disk only in SetDataNow, and for another program that holds the file for kLongestHold at
/// most. Add and SetToken, for a phone that is to be told of the change once it is on the disk, hand back their write's
/// ticket; its outcome carries it.
///
/// The store never refuses a player. Beyond its capacity it drops whom nobody would miss, the oldest first: players
/// that the game stored nothing for and that nobody holds (see `held`). When there is nobody like that, it grows.
///
/// A damaged file does not stop it, one cut short in the middle of a page neither. At the start, and at the first write
/// that finds damage, it rebuilds damaged indexes or else copies every row that can still be read into a fresh file
/// and keeps the damaged one beside it under a dated name; a write-ahead log that could not be applied whole is kept
/// beside it too. A repair that fails, as where its copy cannot be made, leaves the store on the damaged file and is
/// tried again with the retries, and as the store closes. Nor does a full disk: the store starts with what it could
/// read, and writes it once there is room. What stands at the file's names and cannot be used is kept aside, unopened.
/// TakeNotices says so in plain words.
///
/// What is in memory is this class's. The file is store::Writer's, with its format, its names and its mending beside
/// it in store/.
class PlayerStore {
public:
    static constexpr std::size_t kCapacity = 1000;  // players
    // That SetDataNow waits for another program's lock, at most.
    static constexpr std::chrono::milliseconds kLongestHold = store::Patience::kLongestHold;

    /// The end of one write: it is on the disk unless there is an error.
    using Outcome = store::WriteOutcome;
    /// A player that Add took in, and the ticket of its write.
    struct Added {
        const SavedPlayer& player;
        std::uint64_t write;
    };

    /// Without a file nothing outlives the store. Throws std::runtime_error for a file that cannot be opened or written
    /// at all, such as one in a folder that may not be written; damage and a full disk are lived with instead (see
    /// above), and a row whose data is damaged only goes to a table of its own.
    explicit PlayerStore(const std::filesystem::path& file = {});
    /// Finishes the writes that are under way. What it would have told the big screen by now goes to the log.
    ~PlayerStore();

    /// In the order of their first visit. Players never move; they leave only when Add drops them.
    const std::list<SavedPlayer>& Players() const { return players; }
    const SavedPlayer* Find(std::string_view uid) const;
    /// Null for the empty token, which every new phone comes with, whatever a row holds.
    const SavedPlayer* FindByToken(std::string_view token) const;
    const SavedPlayer* FindById(std::int64_t id) const;
    /// A player whose name would be taken for this one (Nickname::Same), without a walk through every player.
    const SavedPlayer* FindByName(std::string_view nickname) const;
    /// A player whose row could not be read, and was set aside in the file, untouched; null for any other token, and
    /// for the empty one.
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

    /// Takes back the changes whose writes failed, where the caller asked for that (SetToken). An outcome with no
    /// ticket tells of a player whose write had failed and that a retry has put on the disk at last.
    std::vector<Outcome> TakeOutcomes();
    /// Sentences for the person at the big screen about the file itself: what was mended, what was kept aside, where.
    std::vector<std::string> TakeNotices();
    void WaitForWrites();
    /// As the store does as it closes, but it stays open: finishes the writes in hand and tries the players whose
    /// writes failed once more. Gives who is not on the disk, how many and why, and where the file stands, in a
    /// sentence for the host; empty once everyone is.
    std::string Finish();

    std::size_t capacity = kCapacity;  // players, before the store drops those nobody would miss
    /// Whether someone still refers to a player that took a seat in this run, so that it may not be dropped.
    std::function<bool(const SavedPlayer&)> held = [](const SavedPlayer&) { return true; };

private:
    /// False when there is nobody to drop.
    bool DropOneNobodyMisses();
    void Unindex(const SavedPlayer& player);
    void Index(SavedPlayer& player);
    SavedPlayer* Storing(std::string_view uid);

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
    std::map<std::uint64_t, std::function<void()>> undos;  // by ticket: what takes a change back
    store::Writer writer;                                  // last, so that it finishes before the rest goes
};

}  // namespace palisk
