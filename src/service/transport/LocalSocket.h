#pragma once

#include <functional>

#include "service/transport/Connection.h"

namespace palisk {

/// The phone's end of a line inside this process, for tests and playtests. Main thread only.
/// What it sends arrives in the service's next step; what the service sends arrives inside the call.
class LocalSocket {
public:
    using Receiver = std::function<void(const std::string& text)>;

    LocalSocket(Inbox& inbox, Receiver receiver, std::string address = "local");
    LocalSocket(const LocalSocket&) = delete;
    ~LocalSocket();

    void Send(std::string text);
    /// False once either end has closed it, and from the start when the inbox had no room for its opening.
    bool IsOpen() const;

private:
    class Line;
    std::shared_ptr<Line> line;
};

}  // namespace palisk
