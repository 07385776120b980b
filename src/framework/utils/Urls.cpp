/*
 * Cuts addresses apart at their slashes, without checking that they are well formed.
 */
#include "framework/utils/Urls.h"

#include "engine/core/Text.h"

namespace palisk::Utils {

std::string CleanURL(std::string_view url) { return std::string(url.substr(0, url.rfind('/') + 1)); }

std::string GetDomain(std::string_view url) {
    const std::vector<std::string> parts = Split(url, '/');
    // The double slash leaves an empty second part, so the host is the third.
    if (parts.size() < 3) return "Unknown";
    return parts[2].starts_with("www.") ? parts[2].substr(4) : parts[2];
}

std::string GetPageProtocol(std::string_view url) {
    const std::string_view scheme = url.substr(0, url.find('/'));
    // Drops the colon: "https:" becomes "https".
    return std::string(scheme.substr(0, scheme.size() - 1));
}

}  // namespace palisk::Utils
