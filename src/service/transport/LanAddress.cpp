/*
 * Reads the system's interface list to find addresses as text. One function ranks the IPv4
 * interfaces and gives the best one's address, the other collects the addresses of both families.
 * Each frees the list only after copying the text out of it.
 */
#include "service/transport/LanAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <filesystem>

namespace palisk {
namespace {

/// Container bridges and tunnels have addresses too, but no phone reaches them: real hardware wins.
int Rank(const ifaddrs& interface) {
    const bool usable = interface.ifa_addr && interface.ifa_addr->sa_family == AF_INET &&
                        (interface.ifa_flags & IFF_RUNNING) && !(interface.ifa_flags & IFF_LOOPBACK);
    // Rank 0 never wins in FindLanAddress. Above it, an interface with a device entry in sysfs
    // gets 3, another gets 2, and a point-to-point one gets 1.
    if (!usable) return 0;
    std::error_code ignored;
    if (exists(std::filesystem::path("/sys/class/net") / interface.ifa_name / "device", ignored)) return 3;
    return interface.ifa_flags & IFF_POINTOPOINT ? 1 : 2;
}

}  // namespace

std::string FindLanAddress() {
    char best[INET_ADDRSTRLEN] = "127.0.0.1";
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return best;
    int bestRank = 0;
    for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
        const int rank = Rank(*each);
        // Among equals the first listed stays: ranks 2, 3, 3 pick the second interface.
        if (rank <= bestRank) continue;
        bestRank = rank;
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(each->ifa_addr)->sin_addr, best, sizeof best);
    }
    freeifaddrs(interfaces);
    return best;
}

std::vector<std::string> MachineAddresses() {
    std::vector<std::string> addresses;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return addresses;
    for (const ifaddrs* each = interfaces; each; each = each->ifa_next) {
        // An interface may be listed without an address, so the pointer is tested before its
        // family is read.
        if (!each->ifa_addr || !(each->ifa_flags & IFF_RUNNING)) continue;
        char text[INET6_ADDRSTRLEN] = "";
        if (each->ifa_addr->sa_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(each->ifa_addr)->sin_addr, text, sizeof text);
        } else if (each->ifa_addr->sa_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(each->ifa_addr)->sin6_addr, text, sizeof text);
        }
        // Entries of other families leave the text empty and are passed over.
        if (*text) addresses.emplace_back(text);
    }
    freeifaddrs(interfaces);
    return addresses;
}

}  // namespace palisk
