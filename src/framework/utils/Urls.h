// The pieces of a web address.
#pragma once

#include <string>

namespace palisk::Utils {

/// Up to and with the last "/".
std::string CleanURL(std::string_view url);
std::string GetDomain(std::string_view url);
std::string GetPageProtocol(std::string_view url);

}  // namespace palisk::Utils
