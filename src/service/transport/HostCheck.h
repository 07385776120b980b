#pragma once

#include <boost/asio/ip/address.hpp>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace palisk {

/// Tells whether a request's Host names this server: its own address and port, or localhost. A page that some other
/// name leads here, as a rebinding one does, names something else. Used on the web server's thread only.
class HostCheck {
public:
    /// With a wildcard address, any of this machine's addresses is its own.
    HostCheck(boost::asio::ip::address bound, int port);

    /// Our own spelling of a Host that names this server, so that nothing the client wrote goes into a header;
    /// nothing for any other. A Host without a port means port 80.
    std::optional<std::string> Spell(std::string_view host);

private:
    bool IsOwn(const boost::asio::ip::address& address);

    boost::asio::ip::address bound;
    int port;
    std::set<boost::asio::ip::address> machine;  // with a wildcard address, those it stands for
    std::chrono::steady_clock::time_point machineAsked;
};

}  // namespace palisk
