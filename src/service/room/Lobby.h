#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "service/players/PlayerStore.h"
#include "service/transport/Connection.h"

namespace palisk {

/// Finds out who a new connection is: by its token, or else by the room key or the room code and then a new nickname or
/// a claim on a saved player, which the host must confirm.
///
/// The key travels in the QR code and lets a phone in at once. The short code, typed by hand, is the fallback, so the
/// codes that the room checks are few: a wrong one bars its address for a while, and all addresses together share a
/// small budget of wrong codes, which a guesser spends for everybody.
class Lobby {
public:
    /// What the lobby needs of the room behind it.
    struct Room {
        virtual bool IsSeated(const SavedPlayer& player) const = 0;
        /// Counts the changes to what IsSeated says.
        virtual std::uint64_t Seatings() const = 0;
        virtual bool IsFull() const = 0;
        /// `newToken` is empty when the phone came with one.
        virtual void Admit(const ConnectionPtr& connection, const SavedPlayer& player, const std::string& newToken) = 0;
        /// Tells the host, on the screen and the terminal, of something gone wrong with the stored players.
        virtual void Warn(const std::string& sentence) = 0;

    protected:
        ~Room() = default;
    };

    static constexpr double kGuessMemory = 3600;  // seconds after a bar until an address's wrong codes are forgiven

    Lobby(Room& behind, PlayerStore& saved);

    const std::string& RoomCode() const { return roomCode; }
    const std::string& RoomKey() const { return roomKey; }
    /// The saved player that a phone has asked for; null when none has.
    const SavedPlayer* ClaimedPlayer() const { return claim ? store.Find(claim->uid) : nullptr; }
    /// Takes effect in the next Step.
    void AnswerClaim(bool granted);

    void Receive(const ConnectionPtr& connection, const Json& packet);
    void Forget(const ConnectionPtr& connection);
    void Step();

private:
    struct Claim {
        ConnectionPtr connection;
        std::string uid;  // the store may drop the player meanwhile
        double expires;
        std::optional<bool> granted;
    };
    struct Guesses {
        int wrong = 0;
        double barredUntil = 0;
    };

    void Hello(const ConnectionPtr& connection, const Json& packet);
    void StartAfresh(const ConnectionPtr& connection, const SavedPlayer& unreadable);
    bool CheckCode(Connection& connection, std::string_view code);
    bool SpareAWrongCode(double now);
    void OfferPlayers(Connection& connection);
    void Register(const ConnectionPtr& connection, std::string_view wanted);
    void BeginClaim(const ConnectionPtr& connection, std::int64_t id);
    void Admit(const ConnectionPtr& connection, const SavedPlayer& player, const std::string& newToken);

    Room& room;
    PlayerStore& store;
    std::string roomCode;
    std::string roomKey;
    std::set<ConnectionPtr> gaveCode;
    std::map<std::string, Guesses> guesses;  // by address, as a guesser can open connections at will
    double spareWrongCodes;                  // in the shared budget
    double budgetCountedAt = 0;              // seconds of real time
    std::optional<Claim> claim;
    std::string offer;  // the "choose" packet, kept until either count changes
    std::pair<std::uint64_t, std::uint64_t> offerFor{~0ull, ~0ull};  // the store's changes and the room's seatings
};

}  // namespace palisk
