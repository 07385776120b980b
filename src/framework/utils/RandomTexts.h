// Texts that differ from run to run, whatever the game's seed.
#pragma once

#include <string>

namespace palisk::Utils {

/// From the secure random source, without the look-alikes "l" and "I".
std::string CreateRandomString(int length);
/// Eleven different letters and digits.
std::string GetUniqueID();

}  // namespace palisk::Utils
