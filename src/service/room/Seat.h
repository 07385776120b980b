#pragma once

#include "service/players/PlayerStore.h"
#include "service/room/InputQueue.h"
#include "service/transport/Connection.h"

namespace palisk {

/// One player's place in the room, whichever socket their phone is on at the moment.
class Seat {
public:
    Seat(int id, const SavedPlayer& of) : device(id), player(of) {}

    /// Moves to a new socket, turning out the one before.
    void Attach(ConnectionPtr socket);
    /// The socket is gone: buttons are let go and the grace begins. `saidFarewell`: the page closed and said so,
    /// rather than fell silent.
    void Detach(bool saidFarewell = false);
    bool SaidFarewell() const { return farewell; }
    /// Without a socket, and not because the page closed.
    bool IsSilent() const { return !connection && !farewell; }
    /// Without a socket, because the page closed.
    bool IsClosed() const { return !connection && farewell; }
    bool Uses(const ConnectionPtr& socket) const { return connection == socket; }
    /// Where its latest socket came from, also while it has none.
    const std::string& Address() const { return address; }
    /// Seconds without a socket.
    double Absence() const;

    void Send(std::string packet);
    /// Also kept for Replay.
    void SendMessage(const Json& message);
    /// The game never learns of a reload, so the seat tells the new page what the old one knew: the latest message of
    /// each name.
    void Replay();
    void ForgetMessages() { latest.clear(); }

    void Receive(Json message);
    std::vector<Json> TakeFrame() { return input.TakeFrame(); }

    const int device;
    const SavedPlayer& player;

private:
    ConnectionPtr connection;
    std::string address;
    double detachedAt = 0;
    bool farewell = false;
    InputQueue input;
    std::vector<Json> latest;
};

}  // namespace palisk
