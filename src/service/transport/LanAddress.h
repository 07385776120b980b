#pragma once

#include <string>

namespace palisk {

/// This machine's IPv4 address on the network that phones most likely share; the loopback address without a network.
std::string FindLanAddress();

}  // namespace palisk
