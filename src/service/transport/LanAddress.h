#pragma once

#include <string>
#include <vector>

namespace palisk {

/// This machine's IPv4 address on the network that phones most likely share; the loopback address without a network.
std::string FindLanAddress();

/// Every address of this machine's running interfaces, IPv4 and IPv6, loopback included.
std::vector<std::string> MachineAddresses();

}  // namespace palisk
