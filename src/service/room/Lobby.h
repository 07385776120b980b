#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "service/Allowance.h"
#include "service/players/PlayerStore.h"
#include "service/transport/Connection.h"

namespace palisk {

/// Finds out who a new connection is: by its token, or else by the room key or the room code and then a new nickname or
/// a claim on a saved player, which the host must confirm. A player who holds no seat takes one only where the room and
/// the phone's address have a place, whether it comes new, by a claim or back with its token; a seat held for a phone
/// that fell silent moves to another address only where that address has a place.
///
/// The key travels in the QR code and lets a phone in at once. The short code, typed by hand, is the fallback, so the
/// codes that the room checks are few: a wrong one bars its address for a while, and all addresses together share a
/// small budget of wrong codes, which goes to the addresses with the fewest first, so that a guesser spends it on
/// himself and not on a phone that mistyped.
///
/// Claims take turns: the host is asked about one at a time, in the order they came, and an address whose claim came
/// to nothing waits longer each time before it may claim again.
///
/// A new player and a claim's new token are welcomed once the store has tried to write them, a frame or two later: the
/// frame never waits for it. A new player whose row could not be written is welcomed all the same, and its welcome says
/// why; a claim whose token could not be written is refused. New players are written one at a time, in the order they
/// asked, so that a stranger's flood of them holds up no write of another player's, and meets a full room soon.
class Lobby {
public:
    /// What the lobby needs of the room behind it.
    struct Room {
        virtual bool IsSeated(const SavedPlayer& player) const = 0;
        /// Counts the changes to what IsSeated says.
        virtual std::uint64_t Seatings() const = 0;
        /// Why a player from that address finds no place: "full", "crowded" (its address has all it may have), or
        /// empty when there is one. `promised` places are taken already by phones that wait for the disk before they
        /// are seated, `promisedThere` of them from the same address. A `returning` player that holds a seat takes no
        /// new place in the room, and none at its address when it comes back from the one it had.
        virtual std::string_view WhyNoPlace(const std::string& address, int promised, int promisedThere,
                                            const SavedPlayer* returning) const = 0;
        /// `newToken` is empty when the phone came with one. `unsaved` is why a new player could not be written ("the
        /// disk is full"), for its welcome to say; empty when it is on the disk.
        virtual void Admit(const ConnectionPtr& connection, const SavedPlayer& player, const std::string& newToken,
                           std::string_view unsaved) = 0;
        /// Tells the host, on the screen and the terminal, of something gone wrong with the stored players.
        virtual void Warn(const std::string& sentence) = 0;

    protected:
        ~Room() = default;
    };

    static constexpr double kGuessMemory = 3600;  // seconds after a bar until an address's wrong codes are forgiven

    Lobby(Room& behind, PlayerStore& saved);

    const std::string& RoomCode() const { return roomCode; }
    const std::string& RoomKey() const { return roomKey; }
    /// The saved player that the phone whose turn it is has asked for; null when none has.
    const SavedPlayer* ClaimedPlayer() const { return claims.empty() ? nullptr : store.Find(claims.front().uid); }
    /// The claims that wait behind the one the host is asked about.
    int ClaimsWaiting() const { return std::max(0, int(claims.size()) - 1); }
    /// Phones that know the code and were refused for want of a place, and are still there.
    int PhonesWithoutPlace() const { return int(withoutPlace.size()); }
    /// Answers the claim whose turn it is; takes effect in the next Step.
    void AnswerClaim(bool granted);
    /// Whether a phone waits to be welcomed until a write is done.
    bool AwaitsWrites() const { return !welcomes.empty(); }
    /// Welcomes the phone that waited for this write, or tells it why not; false when none waits for it.
    bool Answer(const PlayerStore::Outcome& outcome);

    void Receive(const ConnectionPtr& connection, const Json& packet);
    void Forget(const ConnectionPtr& connection);
    void Step();

private:
    /// A phone that is welcomed once its player, or a claim's new token, is on the disk.
    struct Welcome {
        ConnectionPtr connection;  // null once it has gone
        std::string uid;
        std::string token;
        std::uint64_t write = 0;  // the store's ticket
        bool claimed = false;
    };
    struct Claim {
        ConnectionPtr connection;
        std::string uid;     // the store may drop the player meanwhile
        double expires = 0;  // from the moment the host is asked; 0 while it waits its turn
        std::optional<bool> granted;
    };
    struct Strikes {
        int count = 0;  // claims of the address that came to nothing
        double barredUntil = 0;
    };
    struct Guesses {
        int wrong = 0;
        double barredUntil = 0;
        double firstWrongAt = 0;
        static constexpr double kLongAgo = -1e9;
        double askedAt = kLongAgo;  // the last time it asked and was not checked; long ago once it was
    };

    void Hello(const ConnectionPtr& connection, const Json& packet);
    void StartAfresh(const ConnectionPtr& connection, const SavedPlayer& unreadable);
    bool CheckCode(Connection& connection, std::string_view code);
    /// Whether an address with a better right to the budget than `record` has asked for a check lately: one with fewer
    /// wrong codes, or as many but whose first was later. Null stands for an address that is not remembered.
    bool OthersGoFirst(const Guesses* record, double now) const;
    bool MayRejoin(const SavedPlayer& player, double now);
    /// Whether the room has a place from the connection's address for a player who holds no seat, or for the
    /// `returning` one whose seat the phone would take back; else refuses it.
    bool HasPlace(const ConnectionPtr& connection, const SavedPlayer* returning = nullptr);
    void OfferPlayers(Connection& connection);
    void Register(const ConnectionPtr& connection, std::string_view wanted);
    /// The room's answer, counting the places promised to the welcomes that wait for the disk.
    std::string_view WhyNoPlace(const std::string& address, const SavedPlayer* returning = nullptr) const;
    /// Starts the registrations whose turn it is.
    void RegisterNext();
    /// Holds the phone until the store's write with that ticket is done.
    void Await(const ConnectionPtr& connection, const SavedPlayer& player, std::string token, std::uint64_t write,
               bool claimed);
    void RefuseForPlace(const ConnectionPtr& connection, std::string_view why);
    void BeginClaim(const ConnectionPtr& connection, std::int64_t id);
    void Withdraw(const ConnectionPtr& connection);
    /// How a claim ends: handed over, come to nothing once the host was asked, or left before that.
    enum class Ending { Handed, CameToNothing, Left };
    /// Takes the claim out, and starts the host's time for the next.
    void EndClaim(std::deque<Claim>::iterator claim, Ending ending);
    void Admit(const ConnectionPtr& connection, const SavedPlayer& player, const std::string& newToken,
               std::string_view unsaved = {});

    Room& room;
    PlayerStore& store;
    std::string roomCode;
    std::string roomKey;
    std::set<ConnectionPtr> gaveCode;
    std::set<ConnectionPtr> withoutPlace;         // of those
    std::map<std::string, Guesses> guesses;       // by address, as a guesser can open connections at will
    Allowance wrongCodes;                         // the shared budget
    std::map<std::string, Allowance> rejoins;     // by uid, of those that came back lately
    std::deque<Claim> claims;                     // the first is the one the host is asked about
    std::map<std::string, Strikes> claimStrikes;  // by address
    std::string offer;                            // the "choose" packet, kept until either count changes
    std::pair<std::uint64_t, std::uint64_t> offerFor{~0ull, ~0ull};  // the store's changes and the room's seatings

    std::deque<std::pair<ConnectionPtr, std::string>> registrations;  // with the nickname asked for, in turn
    std::deque<Welcome> welcomes;
};

}  // namespace palisk
