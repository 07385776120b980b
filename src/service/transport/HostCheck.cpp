/*
 * Accepts a Host value by taking it apart, comparing its port with ours and writing the name anew.
 * Spell takes the syntax from Split and leaves the question of whose address it is to IsOwn. For a
 * wildcard address, IsOwn keeps the machine's addresses between calls and lists them again when
 * one is not found.
 */
#include "service/transport/HostCheck.h"

#include <fmt/core.h>

#include <cctype>
#include <charconv>

#include "service/transport/LanAddress.h"

namespace palisk {
namespace {

constexpr int kHttpPort = 80;
constexpr auto kMachineRefresh = std::chrono::seconds(1);  // an address may come and go, but a miss is cheap to make

/// The name and the port of "name:port" or "[v6]:port"; nothing for anything else.
std::optional<std::pair<std::string_view, int>> Split(std::string_view host) {
    std::string_view name = host;
    std::string_view portText;
    bool hasPort = false;
    if (name.starts_with('[')) {
        const std::size_t end = name.find(']');
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view rest = name.substr(end + 1);
        // Only a port may follow the bracket: "[::1]:8080" gives "::1" and 8080, while "[::1]x"
        // gives nothing.
        if (!rest.empty() && rest[0] != ':') return std::nullopt;
        hasPort = !rest.empty();
        portText = hasPort ? rest.substr(1) : rest;
        name = name.substr(1, end - 1);
    } else if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos) {
        hasPort = true;
        portText = name.substr(colon + 1);
        name = name.substr(0, colon);
    }
    int port = kHttpPort;
    if (hasPort) {
        const char* const end = portText.data() + portText.size();
        const auto [last, error] = std::from_chars(portText.data(), end, port);
        // from_chars stops at the first character that does not fit a number, so without the test
        // of `last`, "80x" would pass as port 80.
        if (portText.empty() || error != std::errc() || last != end) return std::nullopt;
    }
    return std::pair(name, port);
}

}  // namespace

HostCheck::HostCheck(boost::asio::ip::address boundAddress, int boundPort) : bound(boundAddress), port(boundPort) {}

std::optional<std::string> HostCheck::Spell(std::string_view host) {
    const auto parts = Split(host);
    if (!parts || parts->second != port) return std::nullopt;
    std::string name(parts->first);
    for (char& each : name) each = char(std::tolower(static_cast<unsigned char>(each)));
    // With port 80, "LocalHost:80" and "localhost" both become "localhost"; with port 8080,
    // "LocalHost:8080" becomes "localhost:8080".
    const std::string suffix = port == kHttpPort ? "" : fmt::format(":{}", port);
    if (name == "localhost") return name + suffix;
    boost::system::error_code error;
    const auto address = boost::asio::ip::make_address(name, error);
    if (error || !IsOwn(address)) return std::nullopt;
    return (address.is_v6() ? "[" + address.to_string() + "]" : address.to_string()) + suffix;
}

bool HostCheck::IsOwn(const boost::asio::ip::address& address) {
    if (address.is_unspecified()) return false;
    if (address.is_loopback() || address == bound) return true;
    if (!bound.is_unspecified()) return false;
    const auto now = std::chrono::steady_clock::now();
    // Only a miss lists the interfaces again, so an address that has gone still passes until some
    // other one is missed.
    if (!machine.contains(address) && now - machineAsked > kMachineRefresh) {
        machineAsked = now;
        machine.clear();
        for (const std::string& each : MachineAddresses()) {
            boost::system::error_code error;
            const auto known = boost::asio::ip::make_address(each, error);
            if (!error) machine.insert(known);
        }
    }
    return machine.contains(address);
}

}  // namespace palisk
