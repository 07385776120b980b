/*
 * Cuts, cleans, converts and checks texts. CharacterCount and FirstCharacters do the counting for
 * the length rules, and both recognise a character by its first byte. The checks judge the form of
 * a text and look nothing up.
 */
#include "framework/extensions/StringExtensions.h"

#include <stdexcept>

#include "engine/core/Text.h"

namespace palisk::StringExtensions {
namespace {

// In the order in which they apply.
constexpr std::pair<std::string_view, std::string_view> kLookAlikes[] = {
    {"1", "I"},  {"2", "Z"},  {"3", "E"},      {"4", "A"},   {"5", "S"},   {"6", "G"}, {"7", "T"},
    {"8", "B"},  {"0", "O"},  {"/\\", "A"},    {"@", "A"},   {"^", "A"},   {"<", "C"}, {"(", "C"},
    {"|)", "D"}, {"|>", "D"}, {"/-/", "H"},    {"[-]", "H"}, {"]-[", "H"}, {"!", "I"}, {"|_", "L"},
    {"_/", "J"}, {"_|", "J"}, {"\\/\\/", "W"}, {"\\/", "V"}, {"><", "X"},
};

// A UTF-8 continuation byte has the form 10xxxxxx, so any other byte begins a character: "é" is C3
// A9 and counts once.
bool StartsCharacter(unsigned char byte) { return (byte & 0xC0) != 0x80; }

int CharacterCount(std::string_view text) { return int(std::ranges::count_if(text, StartsCharacter)); }

std::string_view FirstCharacters(std::string_view text, int count) {
    // Stops at the first byte of the character after the last wanted one, so that none is cut in
    // half. `count` falls only at first bytes: for "aéb" and 2, the loop passes three bytes and
    // stops at "b".
    std::size_t end = 0;
    while (end < text.size() && !(StartsCharacter(text[end]) && count-- <= 0)) ++end;
    return text.substr(0, end);
}

}  // namespace

std::string FirstCharToUpper(std::string_view text) {
    return text.empty() ? "" : ToUpper(text.substr(0, 1)).append(text.substr(1));
}

std::string FirstCharToLower(std::string_view text) {
    return text.empty() ? "" : ToLower(text.substr(0, 1)).append(text.substr(1));
}

std::string CleanString(std::string_view text) {
    std::string clean(text);
    // The byte is unsigned because std::isalnum is undefined for negative values other than EOF.
    // Bytes above 127 are dropped before the call, whatever the locale says of them.
    std::erase_if(clean, [](unsigned char c) { return c > 127 || !std::isalnum(c); });
    return clean;
}

std::string Truncate(std::string_view text, int maxLength, std::string_view suffix) {
    if (CharacterCount(text) <= maxLength) return std::string(text);
    // The suffix takes its room from the limit: "Adventure" at 6 with "..." becomes "Adv...".
    return std::string(FirstCharacters(text, maxLength - CharacterCount(suffix))).append(suffix);
}

std::string Unl33t(std::string_view text) {
    std::string plain(text);
    // Each pass works on the result of the one before: "1337" becomes "I337", then "IEE7", then
    // "IEET".
    for (const auto& [sign, letter] : kLookAlikes) plain = ReplaceAll(plain, sign, letter);
    return plain;
}

Color ToColor(std::string_view hex) {
    const std::optional<Color> color = Color::Parse(std::string("#").append(hex.substr(0, 6)));
    if (!color) throw std::invalid_argument(std::string(hex) + " is not a colour");
    return *color;
}

bool IsValidEmailAddress(std::string_view text) { return Contains(text, "@") && Contains(text, "."); }

bool IsCorrectLength(std::string_view text) { return CharacterCount(text) >= 6 && CharacterCount(text) <= 16; }

bool ContainsForbiddenCharacters(std::string_view text) { return text.find_first_of("!@#$%^&*()_+") != text.npos; }

bool IsURL(std::string_view text) {
    const std::size_t mark = text.find("://");
    if (mark == text.npos) return false;
    const std::string scheme = ToLower(text.substr(0, mark));
    std::string_view host = text.substr(mark + 3);
    // Without a match the count is npos, which keeps the whole rest. Of "host/a b" only "host" is
    // tested, so a space in the path does not matter.
    host = host.substr(0, host.find_first_of("/?#"));
    return (scheme == "http" || scheme == "https") && !host.empty() && !Contains(host, " ");
}

}  // namespace palisk::StringExtensions
