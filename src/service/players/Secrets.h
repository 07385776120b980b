// Values that a phone must not be able to guess. They never come from the game's repeatable random stream.
#pragma once

#include <string>
#include <string_view>

namespace palisk::Secrets {

inline constexpr std::size_t kRoomCodeLength = 4;

/// Capital consonants, so that it spells no word and no letter is taken for a digit.
std::string NewRoomCode();
/// 128 random bits in hexadecimal.
std::string NewToken();
/// SHA-256 in hexadecimal.
std::string Hash(std::string_view token);

}  // namespace palisk::Secrets
