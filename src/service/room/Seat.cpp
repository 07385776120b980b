/*
 * Keeps a player's place while sockets come and go. A message is stored before it is sent, so one
 * sent while no socket is attached still reaches the phone through Replay. Input from the phone
 * prunes that store.
 */
#include "service/room/Seat.h"

#include "engine/core/Time.h"

namespace palisk {

void Seat::Attach(ConnectionPtr socket) {
    if (connection) {
        connection->Send(Packet("replaced"));
        connection->Close();
        // Abandons the old socket's input before the new one takes over.
        Detach();
    }
    connection = std::move(socket);
    address = connection->address;
}

void Seat::Detach(bool saidFarewell) {
    if (connection && saidFarewell) connection->Close();
    connection.reset();
    farewell = saidFarewell;
    detachedAt = Time::PreciseRealNow();
    input.Abandon();
}

double Seat::Absence() const { return connection ? 0 : Time::PreciseRealNow() - detachedAt; }

void Seat::Send(std::string packet) {
    if (connection) connection->Send(std::move(packet));
}

void Seat::SendMessage(const Json& message) {
    // Leaves one entry per name, ordered by last sending: after "a", "b", "a" the list holds "b",
    // "a".
    std::erase_if(latest, [&](const Json& earlier) { return earlier["message"] == message["message"]; });
    latest.push_back(message);
    Send(Packet("message", {{"message", message}}));
}

void Seat::Replay() {
    for (const Json& message : latest) Send(Packet("message", {{"message", message}}));
}

void Seat::Receive(Json message) {
    // The "update..." messages carry data that stays true; the rest open and close dialogs, which input answers.
    std::erase_if(latest, [](const Json& sent) { return !sent["message"].AsText().starts_with("update"); });
    if (!input.Push(std::move(message))) connection->Close();
}

}  // namespace palisk
