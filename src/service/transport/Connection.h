// What the service needs of a transport: a line to each phone, and one inbox for all that comes in.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace palisk {

/// The service's end of the line to one phone. Neither operation blocks, and both are harmless on a closed line.
class Connection {
public:
    explicit Connection(std::string from) : address(std::move(from)) {}
    virtual ~Connection() = default;

    /// How far the phone on this line has come. A transport gives each standing its own budget: strangers get little
    /// and must move on quickly, while a seated phone always finds room.
    enum class Standing { Stranger, KnowsCode, Seated };

    virtual void Send(std::string text) = 0;
    /// Hangs up once what was sent has gone out.
    virtual void Close() = 0;
    /// The service calls this on the main thread as the phone moves on. A line never moves back.
    virtual void Promote(Standing standing) { (void)standing; }

    const std::string address;

private:
    friend class Inbox;
    // Guarded by the inbox: what this line has posted and the service has not yet taken.
    struct Waiting {
        int kind;
        std::string text;
    };
    std::deque<Waiting> waiting;
    int unread = 0;
};

using ConnectionPtr = std::shared_ptr<Connection>;

/// The text of a packet: its type, then the members.
std::string Packet(std::string_view type, std::vector<JsonMember> members = {});

/// Carries a transport's news to the main thread: in order for each connection, and in turn between addresses.
/// Safe to use from any thread; neither call holds the lock for longer than its own arrivals take.
class Inbox {
public:
    struct Arrival {
        enum class Kind { Opened, Text, Closed };
        Kind kind;
        ConnectionPtr connection;
        std::string text;
    };
    static constexpr int kMaxUnread = 1024;                   // texts of one connection
    static constexpr std::size_t kLeastCost = 64;             // bytes that any arrival counts for, an empty text too
    static constexpr std::size_t kMaxWaitingFrom = 64 << 10;  // bytes waiting from one address
    static constexpr std::size_t kShare = 4096;               // bytes from one address in one Take
    static constexpr std::size_t kMostTaken = 256 << 10;      // bytes in one Take, from all addresses

    /// False, and the arrival is dropped, when its connection or its address has too much waiting. An opening and an
    /// end count as much as a short text: each holds its line, so an address that opens and drops lines faster than
    /// its share is taken would otherwise pile them up without end. A refused opening means that the service never
    /// hears of the line, which the transport then hangs up without an end. An end is never refused: the service
    /// hears of every line that it has seen open, and there is at most one end for each opening that went in.
    bool Post(Arrival arrival);
    /// What waits beyond an address's share stays for the next call, also when its connection has closed. The share
    /// goes by address because a flood can take a new connection whenever it likes; addresses take turns, so the cost
    /// of a call is that of what it takes, however much waits.
    std::vector<Arrival> Take();

private:
    /// The connections of one address that have something waiting, in turn.
    struct Source {
        std::deque<ConnectionPtr> ready;
        std::size_t bytes = 0;  // of text waiting
    };

    std::mutex mutex;
    std::map<std::string, Source> sources;  // only those with something waiting
    std::deque<std::string> turns;          // the addresses of the sources, next first
};

}  // namespace palisk
