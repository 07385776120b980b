// Values that a phone must not be able to guess. They never come from the game's repeatable random stream.
#pragma once

#include <string>
#include <string_view>

namespace palisk::Secrets {

inline constexpr std::size_t kRoomCodeLength = 4;
/// Capital consonants, so that a code spells no word and no letter is taken for a digit; sixteen, so that a byte picks
/// evenly.
inline constexpr std::string_view kRoomCodeLetters = "CDFHJKLMNPRTVWXZ";

/// kRoomCodeLength of kRoomCodeLetters.
std::string NewRoomCode();
/// 132 random bits in 22 characters that a web address carries as they are.
std::string NewRoomKey();
/// 128 random bits in hexadecimal.
std::string NewToken();
/// SHA-256 in hexadecimal.
std::string Hash(std::string_view token);
/// Takes as long whichever character differs, so that a phone cannot learn a secret from the time of its answers.
bool Matches(std::string_view given, std::string_view secret);

}  // namespace palisk::Secrets
