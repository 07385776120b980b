// What the service needs of a transport: a line to each phone, and one inbox for all that comes in.
#pragma once

#include <atomic>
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
    int unread = 0;  // guarded by the inbox
};

using ConnectionPtr = std::shared_ptr<Connection>;

/// The text of a packet: its type, then the members.
std::string Packet(std::string_view type, std::vector<JsonMember> members = {});

/// Carries a transport's news to the main thread, in order. Safe to use from any thread.
class Inbox {
public:
    struct Arrival {
        enum class Kind { Opened, Text, Closed };
        Kind kind;
        ConnectionPtr connection;
        std::string text;
    };
    static constexpr int kMaxUnread = 1024;      // texts of one connection
    static constexpr std::size_t kShare = 4096;  // bytes of text from one address in one Take

    /// False, and the text is dropped, when its connection has too many unread.
    bool Post(Arrival arrival);
    /// Texts beyond an address's share wait for the next call, or are lost if their connection has closed. The share
    /// goes by address because a flood can take a new connection whenever it likes.
    std::vector<Arrival> Take();

private:
    std::mutex mutex;
    std::vector<Arrival> arrivals;
};

}  // namespace palisk
