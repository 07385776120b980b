/*
 * Joins a phone's end in this process to the service through the inbox. Text from the phone is
 * posted as an arrival, while text from the service goes straight to the receiver.
 */
#include "service/transport/LocalSocket.h"

#include <utility>

namespace palisk {

class LocalSocket::Line : public Connection, public std::enable_shared_from_this<Line> {
public:
    Line(Inbox& to, Receiver phone, std::string from)
        : Connection(std::move(from)), inbox(to), receiver(std::move(phone)) {}

    void Send(std::string text) override {
        if (open) receiver(text);
    }
    void Close() override {
        // The flag falls before the post, so closing twice posts a single Closed.
        if (std::exchange(open, false)) Post(Inbox::Arrival::Kind::Closed);
    }
    bool Post(Inbox::Arrival::Kind kind, std::string text = {}) {
        return inbox.Post({kind, shared_from_this(), std::move(text)});
    }

    bool open = true;

private:
    Inbox& inbox;
    Receiver receiver;
};

LocalSocket::LocalSocket(Inbox& inbox, Receiver receiver, std::string address)
    : line(std::make_shared<Line>(inbox, std::move(receiver), std::move(address))) {
    // Posted here and not in Line's constructor, because shared_from_this needs the shared_ptr to
    // exist already.
    line->open = line->Post(Inbox::Arrival::Kind::Opened);
}

LocalSocket::~LocalSocket() { line->Close(); }

void LocalSocket::Send(std::string text) {
    // A text that the inbox refuses ends the line instead of going missing unnoticed.
    if (line->open && !line->Post(Inbox::Arrival::Kind::Text, std::move(text))) line->Close();
}

bool LocalSocket::IsOpen() const { return line->open; }

}  // namespace palisk
