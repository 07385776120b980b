#pragma once

#include <string>
#include <string_view>

#include "engine/core/Maths.h"

/// Lengths count UTF-8 characters.
namespace palisk::StringExtensions {

std::string FirstCharToUpper(std::string_view text);
std::string FirstCharToLower(std::string_view text);
/// Only the ASCII letters and digits.
std::string CleanString(std::string_view text);
/// At most `maxLength` characters, the suffix of a cut text included.
std::string Truncate(std::string_view text, int maxLength, std::string_view suffix = {});
/// Spells look-alike digits and signs as the letters they stand for.
std::string Unl33t(std::string_view text);
/// "RRGGBB", opaque. Throws for anything else.
Color ToColor(std::string_view hex);

bool IsValidEmailAddress(std::string_view text);
/// 6 to 16 characters.
bool IsCorrectLength(std::string_view text);
bool ContainsForbiddenCharacters(std::string_view text);
/// An absolute http or https address.
bool IsURL(std::string_view text);

}  // namespace palisk::StringExtensions
